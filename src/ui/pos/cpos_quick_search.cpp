// The quick sale screen's look-ups: the product and customer search pages.
#include "core/db/connection.h"
#include "core/pos/product_list_model.h"
#include "ui/pos/cpos_quick.h"
#include "ui/pos/cpos_quick_texts.h"
#include "ui/pos/cshow_product.h"
#include "ui/pos/product_picture.h"
#include "ui/pos/till_models.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace korvel {

namespace texts = pos_quick_texts;

namespace {

enum ProductColumn { ProductCode, ProductName };
enum CustomerColumn { CustomerCode, CustomerName, CustomerTelephone };

int currentRow(const QTableView* view)
{
    const QModelIndex index = view->currentIndex();
    if (index.isValid())
        return index.row();
    return view->model()->rowCount() > 0 ? 0 : -1;
}

void moveTo(QTableView* view, int row)
{
    if (row < 0 || row >= view->model()->rowCount())
        return;
    view->selectRow(row);
    view->scrollTo(view->model()->index(row, 0), QAbstractItemView::PositionAtTop);
}

QList<QStringList> readRows(Db& db, const QString& sql, int columns)
{
    QList<QStringList> rows;
    QSqlQuery query = db.select(sql);
    while (query.next()) {
        QStringList row;
        for (int column = 0; column < columns; ++column)
            row << query.value(column).toString();
        rows << row;
    }
    return rows;
}

}  // namespace

void Tpos_quick::showPage(QWidget* page)
{
    m_ui.PageControl1->setCurrentWidget(page);
}

void Tpos_quick::openProductList()
{
    // A new list each time; the cashier types or scans the code it shows.
    Tshow_product list(this);
    list.exec();
}

// ---- Product search page ----

int Tpos_quick::productSearchColumn() const
{
    return m_ui.RadioButton1->isChecked() ? ProductCode : ProductName;
}

void Tpos_quick::loadProductList()
{
    const bool byCode = productSearchColumn() == ProductCode;
    m_products->setOrder(byCode ? ProductListModel::Order::ByCode : ProductListModel::Order::ByName);
    m_ui.Label28->setText(caption(byCode ? texts::productOrderByCode() : texts::productOrderByName(), m_lang));
    moveTo(m_ui.DBGrid5, 0);
}

void Tpos_quick::Button8Click()
{
    if (!m_bill->isOpen())
        return;
    // The search page opens by name.
    if (!m_ui.RadioButton2->isChecked()) {
        m_ui.RadioButton2->setChecked(true);  // re-reads the list by name
    } else if (m_products->rowCount() == 0) {
        loadProductList();
    }
    showPage(m_ui.find_product);
    m_ui.MaskEdit1->setText(m_products->name(currentRow(m_ui.DBGrid5)));
    m_ui.MaskEdit1->setFocus();
    m_ui.MaskEdit1->selectAll();
}

void Tpos_quick::RadioGroup1Click()
{
    loadProductList();
    m_ui.MaskEdit1->setFocus();
    m_ui.MaskEdit1->selectAll();
}

void Tpos_quick::MaskEdit1Change(const QString& text)
{
    // The list is in the order of the chosen column.
    moveTo(m_ui.DBGrid5, m_products->findPrefix(text));
}

void Tpos_quick::MaskEdit1KeyPress()
{
    const int row = currentRow(m_ui.DBGrid5);
    if (row < 0)
        return;
    m_ui.MaskEdit1->setText(m_products->key(row));
    showProductPicture(m_products->code(row));
    if (productSearchColumn() == ProductName)
        m_ui.DBGrid5->setFocus();
    else
        Button5Click();
}

void Tpos_quick::DBGrid5CellClick()
{
    showProductPicture(currentProductCode());
}

void Tpos_quick::DBGrid5KeyPress()
{
    // Enter on a product sells it, so the page works from the keyboard alone.
    showProductPicture(currentProductCode());
    Button5Click();
}

QString Tpos_quick::currentProductCode() const
{
    return m_products->code(currentRow(m_ui.DBGrid5));
}

void Tpos_quick::showProductPicture(const QString& productNo)
{
    korvel::showProductPicture(m_ui.Image21, m_ui.Label29, productNo, caption(texts::pictureNotFound(), m_lang));
}

void Tpos_quick::Button5Click()
{
    const QString code = currentProductCode();
    if (code.isEmpty())
        return;
    showPage(m_ui.main);
    m_ui.Edit4->setText(code);
    enterLine(code, CodeSource::SearchPage);
}

void Tpos_quick::Button6Click()
{
    showPage(m_ui.main);
    m_ui.Edit4->setFocus();
}

// ---- Customer search page ----

int Tpos_quick::customerSearchColumn() const
{
    if (m_ui.RadioButton4->isChecked())
        return CustomerName;
    if (m_ui.RadioButton5->isChecked())
        return CustomerTelephone;
    return CustomerCode;
}

void Tpos_quick::loadCustomerList()
{
    static const std::array<QString, 3> orders = {u"cust_no"_s, u"cust_name"_s, u"cust_tel"_s};
    m_customers->setRows(readRows(
        *m_db, u"select cust_no, cust_name, cust_tel from customer order by "_s + orders[customerSearchColumn()], 3));
    moveTo(m_ui.DBGrid3, 0);
}

void Tpos_quick::Button4Click()
{
    if (m_bill->isOpen())
        return;
    if (m_customers->isEmpty())
        loadCustomerList();
    showPage(m_ui.find_cust);
    m_ui.Edit10->clear();
    m_ui.Edit10->setFocus();
}

void Tpos_quick::RadioGroup2Click()
{
    loadCustomerList();
    m_ui.Edit10->clear();
    m_ui.Edit10->setFocus();
}

void Tpos_quick::Edit10Change(const QString& text)
{
    moveTo(m_ui.DBGrid3, m_customers->firstRowStartingWith(customerSearchColumn(), text));
}

void Tpos_quick::Edit10KeyPress()
{
    const int row = currentRow(m_ui.DBGrid3);
    if (row < 0)
        return;
    m_ui.Edit10->setText(m_customers->value(row, customerSearchColumn()));
    m_ui.DBGrid3->setFocus();
}

void Tpos_quick::DBGrid3CellClick()
{
    m_ui.Edit10->setText(m_customers->value(currentRow(m_ui.DBGrid3), customerSearchColumn()));
}

void Tpos_quick::Button9Click()
{
    const QString code = m_customers->value(currentRow(m_ui.DBGrid3), CustomerCode);
    if (code.isEmpty())
        return;
    showPage(m_ui.main);
    m_ui.Edit1->setText(code);
    startBill(code, true);
}

void Tpos_quick::Button17Click()
{
    showPage(m_ui.main);
    m_ui.Edit1->setFocus();
}

}  // namespace korvel
