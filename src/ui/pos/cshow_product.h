#pragma once

#include "ui/app/captions.h"

#include <QDialog>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QTableView;

namespace korvel {

class Db;
class ProductListModel;

// The product list the till opens with F1: the cashier looks a product up by
// code or name and sees its default lot, the stock of that lot and its
// picture. It hands nothing back; the cashier types or scans the code found.
// A new window each time, shown modally.
class Tshow_product : public QDialog {
    Q_OBJECT
public:
    explicit Tshow_product(QWidget* parent = nullptr);
    ~Tshow_product() override;

    static const QList<Caption>& captions();
    static const QList<Tr>& columnTitles();

    ProductListModel* model() const { return m_model.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createLayout();
    void createModel();
    void configureWidgets();

    void prepareList();
    void searchByChanged();
    void clearSearch();
    void searchTextChanged(const QString& text);
    void searchConfirmed();
    void rowClicked();
    void currentProductChanged(const QModelIndex& current);

    void readList();
    void moveToRow(int row);
    void copyCurrentKeyToSearch();
    void showPicture(const QString& proNo);

    QLabel* m_heading = nullptr;
    QGroupBox* m_searchBy = nullptr;
    QRadioButton* m_byCode = nullptr;
    QRadioButton* m_byName = nullptr;
    QLabel* m_searchLabel = nullptr;
    QLineEdit* m_search = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_pictureCaption = nullptr;
    QPushButton* m_closeButton = nullptr;

    bool m_activated = false;
    std::unique_ptr<Db> m_db;
    std::unique_ptr<ProductListModel> m_model;  // after m_db: goes before the connection does
};

}  // namespace korvel
