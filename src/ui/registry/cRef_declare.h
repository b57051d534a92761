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

    void FormActivate();
    void PageControl1Change();
    void DBGrid1CellClick(const QModelIndex& index);
    void Button1Click();  // set product
    void Button2Click();  // clear
    void Button3Click();  // exit
    void Edit1Change(const QString& text);
    void DBGrid3CellClick(const QModelIndex& index);
    void Button4Click();  // save
    void Button5Click();  // cancel

    void readButtons();
    QTableView* currentGrid() const;
    QString buttonValue(int row, const QString& column) const;
    void beginSetting(const QString& action);
    void showBrowsing();

    QPushButton* m_Button1 = nullptr;
    QPushButton* m_Button2 = nullptr;
    QPushButton* m_Button3 = nullptr;
    QTabWidget* m_PageControl1 = nullptr;
    QTableView* m_DBGrid1 = nullptr;
    QTableView* m_DBGrid2 = nullptr;
    QLabel* m_Image1 = nullptr;
    QFrame* m_Panel1 = nullptr;
    QLineEdit* m_Edit1 = nullptr;
    QLineEdit* m_Edit2 = nullptr;
    QTableView* m_DBGrid3 = nullptr;
    QPushButton* m_Button4 = nullptr;
    QPushButton* m_Button5 = nullptr;

    bool m_activated = false;
    Setting m_setting;
    std::unique_ptr<Db> m_db;
    // After m_db, so they go before the connection does.
    std::unique_ptr<QSqlQueryModel> m_buttons;
    std::unique_ptr<ProductListModel> m_products;
};

}  // namespace korvel
