#pragma once

#include "ui/app/captions.h"

#include <QWidget>

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTabWidget;
class QTableView;

namespace korvel {

class Db;
class ProductListModel;

// The set-up of the till's 28 quick-sale buttons: each slot of
// declare_product ("001" ... "028") gets a product, a caption and a picture.
// Two states: browsing the buttons (commands enabled) and setting one (the
// panel shown, the commands disabled).
class TRef_declare : public QWidget {
    Q_OBJECT
public:
    explicit TRef_declare(QWidget* parent = nullptr);
    ~TRef_declare() override;

    static const QList<Caption>& captions();
    static const QList<Tr>& columnTitles();  // de_show, de_aliase, de_pro_no, de_pict, de_pro_name

    // The picture a button takes for a product code, given the one it has.
    static QString pictureForProduct(const QString& proNo, const QString& currentPicture);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A button being set or cleared.
    struct Setting {
        QString action;   // "1" set, "0" clear
        int row = -1;     // the list position to come back to
        QString slot;     // de_no
        QString number;   // de_show
        QString picture;  // de_pict
        QString caption;
        QString proNo;
        QString proName;
    };

    void createLayout();
    void createModel();
    void configureWidgets();

    void prepareScreen();
    void buttonTabChanged();
    void showButtonDetails(const QModelIndex& index);
    void startSettingProduct();
    void startClearing();
    void closeScreen();
    void captionChanged(const QString& text);
    void productChosen(const QModelIndex& index);
    void saveSetting();
    void cancelSetting();

    void readButtons();
    QTableView* currentGrid() const;
    QString buttonValue(int row, const QString& column) const;
    void beginSetting(const QString& action);
    void showBrowsing();

    QPushButton* m_setProductButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    QTabWidget* m_buttonTabs = nullptr;
    QTableView* m_firstButtonsGrid = nullptr;
    QTableView* m_secondButtonsGrid = nullptr;
    QLabel* m_helpPicture = nullptr;
    QFrame* m_settingPanel = nullptr;
    QLineEdit* m_captionEdit = nullptr;
    QLineEdit* m_productNameEdit = nullptr;
    QTableView* m_productGrid = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

    bool m_activated = false;
    Setting m_setting;
    std::unique_ptr<Db> m_db;
    // After m_db, so they go before the connection does.
    std::unique_ptr<QSqlQueryModel> m_buttons;
    std::unique_ptr<ProductListModel> m_products;
};

}  // namespace korvel
