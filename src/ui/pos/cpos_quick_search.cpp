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

// Only compared with productSearchColumn's result here; the product model uses its own column
// constants.
enum ProductColumn { ProductCode, ProductName };
// The values 0, 1 and 2 index both the orders array in loadCustomerList and the rows readRows
// builds, since the select lists cust_no, cust_name, cust_tel in that order.
enum CustomerColumn { CustomerCode, CustomerName, CustomerTelephone };

// With no current index it falls back to row 0 when the model has rows, otherwise -1; callers
// treat -1 as no row, so an empty list makes productSearchEntered return at once.
int currentRow(const QTableView* view)
{
    const QModelIndex index = view->currentIndex();
    if (index.isValid())
        return index.row();
    return view->model()->rowCount() > 0 ? 0 : -1;
}

// Rows outside the model, the -1 of a failed search among them, are ignored, so the selection
// stays where it was.
void moveTo(QTableView* view, int row)
{
    if (row < 0 || row >= view->model()->rowCount())
        return;
    view->selectRow(row);
    view->scrollTo(view->model()->index(row, 0), QAbstractItemView::PositionAtTop);
}

// Copies the first `columns` values of each result row as strings, in the query's order; a query
// with no rows gives an empty list.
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
    m_ui.pages->setCurrentWidget(page);
}

// exec blocks until the dialog closes, and the dialog is destroyed on return, so every call builds
// and reads its list afresh.
void Tpos_quick::openProductList()
{
    // A new list each time; the cashier types or scans the code it shows.
    Tshow_product list(this);
    list.exec();
}

// ---- Product search page ----

int Tpos_quick::productSearchColumn() const
{
    // Anything but productByCode checked counts as by name.
    return m_ui.productByCode->isChecked() ? ProductCode : ProductName;
}

void Tpos_quick::loadProductList()
{
    const bool byCode = productSearchColumn() == ProductCode;
    m_products->setOrder(byCode ? ProductListModel::Order::ByCode : ProductListModel::Order::ByName);
    m_ui.productOrderLabel->setText(
        caption(byCode ? texts::productOrderByCode() : texts::productOrderByName(), m_lang));
    // A new order puts the grid back on its first row.
    moveTo(m_ui.productGrid, 0);
}

void Tpos_quick::openProductSearch()
{
    // The product search only opens while a bill is open; the customer search below needs the
    // opposite.
    if (!m_bill->isOpen())
        return;
    // The search page opens by name.
    if (!m_ui.productByName->isChecked()) {
        m_ui.productByName->setChecked(true);  // re-reads the list by name
    } else if (m_products->rowCount() == 0) {
        // Already by name with rows read: the list stays as it was, keeping its current row.
        loadProductList();
    }
    showPage(m_ui.productSearchPage);
    // The field starts with the current row's name, selected so the first key typed replaces it.
    m_ui.productSearchEdit->setText(m_products->name(currentRow(m_ui.productGrid)));
    m_ui.productSearchEdit->setFocus();
    m_ui.productSearchEdit->selectAll();
}

void Tpos_quick::productSearchByChanged()
{
    loadProductList();
    m_ui.productSearchEdit->setFocus();
    m_ui.productSearchEdit->selectAll();
}

// Each keystroke moves to the first row whose key starts with the text; when nothing matches, the
// negative result is ignored by moveTo and the row stays put.
void Tpos_quick::productSearchTextChanged(const QString& text)
{
    // The list is in the order of the chosen column.
    moveTo(m_ui.productGrid, m_products->findPrefix(text));
}

void Tpos_quick::productSearchEntered()
{
    const int row = currentRow(m_ui.productGrid);
    if (row < 0)
        return;
    m_ui.productSearchEdit->setText(m_products->key(row));
    showProductPicture(m_products->code(row));
    // By name several rows may match, so focus goes to the grid for a pick; by code the row is
    // sold at once.
    if (productSearchColumn() == ProductName)
        m_ui.productGrid->setFocus();
    else
        sellFoundProduct();
}

void Tpos_quick::productRowClicked()
{
    showProductPicture(currentProductCode());
}

void Tpos_quick::productRowEntered()
{
    // Enter on a product sells it, so the page works from the keyboard alone.
    showProductPicture(currentProductCode());
    sellFoundProduct();
}

QString Tpos_quick::currentProductCode() const
{
    return m_products->code(currentRow(m_ui.productGrid));
}

void Tpos_quick::showProductPicture(const QString& productNo)
{
    // Qualified with korvel:: so the call reaches the free function and not this member of the
    // same name.
    korvel::showProductPicture(
        m_ui.productPicture, m_ui.productPictureCaption, productNo, caption(texts::pictureNotFound(), m_lang));
}

void Tpos_quick::sellFoundProduct()
{
    const QString code = currentProductCode();
    // An empty code leaves the cashier on the search page with nothing sold.
    if (code.isEmpty())
        return;
    showPage(m_ui.mainPage);
    m_ui.codeEdit->setText(code);
    // The code goes into codeEdit first so the main page shows what enterLine was given.
    enterLine(code, CodeSource::SearchPage);
}

void Tpos_quick::cancelProductSearch()
{
    // Returns without selling; the search page keeps its list and row.
    showPage(m_ui.mainPage);
    m_ui.codeEdit->setFocus();
}

// ---- Customer search page ----

int Tpos_quick::customerSearchColumn() const
{
    if (m_ui.customerByName->isChecked())
        return CustomerName;
    if (m_ui.customerByPhone->isChecked())
        return CustomerTelephone;
    // Neither name nor phone checked falls back to code.
    return CustomerCode;
}

void Tpos_quick::loadCustomerList()
{
    // The column name comes from this fixed array, never from typed text; by phone gives index 2
    // and "order by cust_tel".
    static const std::array<QString, 3> orders = {u"cust_no"_s, u"cust_name"_s, u"cust_tel"_s};
    m_customers->setRows(readRows(
        *m_db, u"select cust_no, cust_name, cust_tel from customer order by "_s + orders[customerSearchColumn()], 3));
    moveTo(m_ui.customerGrid, 0);
}

void Tpos_quick::openCustomerSearch()
{
    // Only with no bill open, since choosing a customer starts a new bill through startBill.
    if (m_bill->isOpen())
        return;
    // The list is read once; later opens reuse it until the search-by choice reloads it.
    if (m_customers->isEmpty())
        loadCustomerList();
    showPage(m_ui.customerSearchPage);
    m_ui.customerSearchEdit->clear();
    m_ui.customerSearchEdit->setFocus();
}

void Tpos_quick::customerSearchByChanged()
{
    loadCustomerList();
    m_ui.customerSearchEdit->clear();
    m_ui.customerSearchEdit->setFocus();
}

void Tpos_quick::customerSearchTextChanged(const QString& text)
{
    // Searches only the column the cashier chose, matching the order the list was read in.
    moveTo(m_ui.customerGrid, m_customers->firstRowStartingWith(customerSearchColumn(), text));
}

void Tpos_quick::customerSearchEntered()
{
    const int row = currentRow(m_ui.customerGrid);
    if (row < 0)
        return;
    // Enter copies the chosen column's value and hands focus to the grid for the final pick.
    m_ui.customerSearchEdit->setText(m_customers->value(row, customerSearchColumn()));
    m_ui.customerGrid->setFocus();
}

void Tpos_quick::customerRowClicked()
{
    m_ui.customerSearchEdit->setText(m_customers->value(currentRow(m_ui.customerGrid), customerSearchColumn()));
}

void Tpos_quick::useFoundCustomer()
{
    // Always takes the code column, whatever column was searched; an empty code keeps the search
    // page open.
    const QString code = m_customers->value(currentRow(m_ui.customerGrid), CustomerCode);
    if (code.isEmpty())
        return;
    showPage(m_ui.mainPage);
    m_ui.customerEdit->setText(code);
    startBill(code, true);
}

void Tpos_quick::cancelCustomerSearch()
{
    // Returns without starting a bill.
    showPage(m_ui.mainPage);
    m_ui.customerEdit->setFocus();
}

}  // namespace korvel
