/*
 * A table model of every product for the till's product grid, read from the product table a page
 * at a time in the order chosen by setOrder. reload() resets the model, drops the cached pages and
 * counts all products and those whose order key is null. product() loads the page holding a row on
 * first use and keeps it in m_pages, so every accessor and data() go through that cache.
 * quantity() adds each product's lot stock to its cached entry the first time it is shown.
 */
#include "core/pos/product_list_model.h"

#include "core/db/connection.h"
#include "core/db/list_order.h"
#include "core/db/stock.h"

using namespace Qt::StringLiterals;

namespace korvel {

ProductListModel::ProductListModel(Db& db, QObject* parent) : QAbstractTableModel(parent), m_db(db)
{
}

QString ProductListModel::keyColumn() const
{
    switch (m_order) {
    case Order::ByCode: return u"pro_no"_s;
    case Order::ByName: return u"pro_name"_s;
    case Order::ByGroup: return u"pro_group"_s;
    }
    return u"pro_no"_s;
}

void ProductListModel::setOrder(Order order)
{
    m_order = order;
    reload();
}

void ProductListModel::reload()
{
    beginResetModel();
    m_pages.clear();
    m_rowCount = m_db.scalar(u"select count(*) from product"_s, {}, 0).toInt();
    // Products with a null key come first in pagedListOrder's order, so findPrefix adds this count
    // to place keyed rows after them.
    m_nullKeys = m_db.scalar(u"select count(*) from product where "_s + keyColumn() + u" is null"_s, {}, 0).toInt();
    endResetModel();
}

void ProductListModel::loadPage(int page) const
{
    // The page entry is made before the select runs, so a failed read leaves an empty cached page
    // whose rows give nullptr until the next reload().
    QVector<Product>& rows = m_pages[page];
    const QString sql = u"select pro_no, pro_name, lot_default, pro_group from product order by "_s
                        + pagedListOrder(m_db.engine(), keyColumn(), u"pro_no"_s) + u" limit :pcount offset :pstart"_s;
    // Page n covers rows n*PageSize up to (n+1)*PageSize - 1; the same order expression as the
    // other lists keeps row positions stable between page reads.
    auto query = m_db.trySelect(sql, {{u":pcount"_s, PageSize}, {u":pstart"_s, page * PageSize}});
    if (!query)
        return;
    while (query->next()) {
        // A product without a default lot sells from the lines without a lot (empty text).
        QString lot = query->value(2).toString();
        if (lot.isNull())
            lot = u""_s;
        rows.append({query->value(0).toString(), query->value(1).toString(), lot, query->value(3).toString(), {}});
    }
}

ProductListModel::Product* ProductListModel::product(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return nullptr;
    // Row r lies on page r / PageSize at index r % PageSize; each row therefore costs at most one
    // page read, then none.
    const int page = row / PageSize;
    if (!m_pages.contains(page))
        loadPage(page);
    QVector<Product>& rows = m_pages[page];
    const int offset = row % PageSize;
    // Rows deleted by another till since the count leave the end of the list empty.
    return offset < rows.size() ? &rows[offset] : nullptr;
}

int ProductListModel::findPrefix(const QString& text) const
{
    if (m_rowCount == 0)
        return -1;
    if (text.isEmpty())
        return 0;
    const QString key = keyColumn();
    // The smallest key not below the text begins with it when any key does.
    const QVariant first = m_db.scalar(
        u"select "_s + key + u" from product where "_s + key + u" >= :ptext order by "_s + key + u" limit 1"_s,
        {{u":ptext"_s, text}});
    if (first.isNull() || !first.toString().startsWith(text))
        return -1;
    // The first match's row is the null-key rows plus the keys below the text: 3 null keys and 10
    // keys below "AB" give row 13.
    const int before =
        m_db.scalar(u"select count(*) from product where "_s + key + u" < :ptext"_s, {{u":ptext"_s, text}}, 0).toInt();
    // qMin keeps the result a valid row when products were added since reload() counted them.
    return qMin(m_nullKeys + before, m_rowCount - 1);
}

QString ProductListModel::code(int row) const
{
    const Product* p = product(row);
    return p ? p->code : QString();
}

QString ProductListModel::name(int row) const
{
    const Product* p = product(row);
    return p ? p->name : QString();
}

QString ProductListModel::lot(int row) const
{
    const Product* p = product(row);
    return p ? p->lot : QString();
}

QString ProductListModel::group(int row) const
{
    const Product* p = product(row);
    return p ? p->group : QString();
}

QString ProductListModel::key(int row) const
{
    switch (m_order) {
    case Order::ByCode: return code(row);
    case Order::ByName: return name(row);
    case Order::ByGroup: return group(row);
    }
    return code(row);
}

Money ProductListModel::quantity(int row) const
{
    Product* p = product(row);
    if (!p)
        return {};
    // The stock is read once per row and cached in the page, so it stays as first read until
    // reload() drops the pages.
    if (!p->quantity)
        p->quantity = lotStock(m_db, p->code, p->lot);
    return *p->quantity;
}

void ProductListModel::setHeaders(const QStringList& headers)
{
    m_headers = headers;
    // The header texts stand for every column at once, so all sections are reported changed.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int ProductListModel::rowCount(const QModelIndex& parent) const
{
    // The model is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : m_rowCount;
}

int ProductListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Only the quantity column is right-aligned, for every row, even one that has no product.
    if (role == Qt::TextAlignmentRole && index.column() == QuantityColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case CodeColumn: return code(index.row());
    case NameColumn: return name(index.row());
    case LotColumn: return lot(index.row());
    case QuantityColumn: return quantity(index.row()).toText();
    default: return {};
    }
}

QVariant ProductListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
        return m_headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace korvel
