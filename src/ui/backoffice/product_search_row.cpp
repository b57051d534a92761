/*
 * Builds the product column of a line panel and turns the product box's text into a product code.
 * build must run before findCode, because findCode reads the search choice that build creates. The
 * choice also reorders the shared product model, so the list and findPrefix see the same order.
 */
#include "ui/backoffice/product_search_row.h"

#include "core/app/lang.h"
#include "core/db/connection.h"
#include "core/pos/product_list_model.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {

void ProductSearchRow::build(QWidget* panel, QBoxLayout* layout, ProductListModel& products)
{
    auto* left = new QVBoxLayout;
    auto* search = new QHBoxLayout;
    choice = new QComboBox(panel);
    choice->setObjectName(u"searchChoice"_s);
    // The item order matters: index 0 is code, 1 is name and 2 is group, and both the order lambda
    // below and findCode rely on it.
    choice->addItems({caption(Tr {u"รหัสสินค้า"_s, u"Code"_s, {}}), caption(Tr {u"ชื่อสินค้า"_s, u"Name"_s, {}}),
        caption(Tr {u"กลุ่มสินค้า"_s, u"Group"_s, {}})});
    // Both labels are created without text and given names, so a caption table can fill them.
    auto* searchLabel = new QLabel(panel);
    searchLabel->setObjectName(u"searchChoiceLabel"_s);
    search->addWidget(searchLabel);
    search->addWidget(choice);
    left->addLayout(search);
    auto* productLabel = new QLabel(panel);
    productLabel->setObjectName(u"productLabel"_s);
    left->addWidget(productLabel);
    productBox = new QLineEdit(panel);
    productBox->setObjectName(u"productBox"_s);
    productBox->setMaxLength(50);
    left->addWidget(productBox);
    list = new QTableView(panel);
    list->setObjectName(u"productList"_s);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    left->addWidget(list, 1);
    layout->addLayout(left, 2);

    list->setModel(&products);
    list->horizontalHeader()->setSectionResizeMode(ProductListModel::NameColumn, QHeaderView::Stretch);
    products.setHeaders({caption(Tr {u"รหัสสินค้า"_s, u"Product No"_s, {}}),
        caption(Tr {u"ชื่อสินค้า"_s, u"Product Name"_s, {}}), u"Lot"_s, caption(Tr {u"คงเหลือ"_s, u"Balance"_s, {}})});
    // products is captured by reference, so the model must outlive the connection. The list, as
    // context object, ends the connection when it is destroyed.
    QObject::connect(choice, &QComboBox::currentIndexChanged, list, [&products](int index) {
        products.setOrder(index == 1   ? ProductListModel::Order::ByName
                          : index == 2 ? ProductListModel::Order::ByGroup
                                       : ProductListModel::Order::ByCode);
    });
}

QString ProductSearchRow::findCode(Db& db, ProductListModel& products, const QString& text) const
{
    // Only when searching by code is the text checked as an exact code in the product table, and
    // it is checked as typed, untrimmed.
    if (choice->currentIndex() == 0
        && !db.scalar(u"select pro_no from product where pro_no = :pcode"_s, {{u":pcode"_s, text}}).isNull())
        return text;
    // In every other case, and when no exact code exists, the first model row whose key begins
    // with the text wins; -1 gives an empty code.
    const int row = products.findPrefix(text);
    return row >= 0 ? products.code(row) : QString();
}

}  // namespace korvel
