#pragma once

#include "core/app/money.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVector>

#include <optional>

namespace korvel {

class Db;

// The product catalogue as a list in code, name or group order: code, name, default
// lot and the stock of that lot. Built for catalogues of a hundred thousand
// products:
//  - rows are read a page at a time, only when a view asks for them, each page
//    by a statement that is run to its end, so an open list never holds a read
//    lock on the shared database file (other tills keep selling);
//  - the stock of a row is computed the first time its quantity is asked for
//    and kept while the list is open;
//  - finding a prefix counts the rows before it through the order's index
//    instead of walking the list.
class ProductListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Order { ByCode, ByName, ByGroup };
    enum Column { CodeColumn, NameColumn, LotColumn, QuantityColumn, ColumnCount };
    static constexpr int PageSize = 256;

    explicit ProductListModel(Db& db, QObject* parent = nullptr);

    Order order() const { return m_order; }
    // Reads the list again in `order`.
    void setOrder(Order order);
    void reload();

    // The first row whose key by the order (code or name) begins with `text`,
    // letter case counting; -1 when there is none.
    int findPrefix(const QString& text) const;

    QString code(int row) const;
    QString name(int row) const;
    QString lot(int row) const;
    QString group(int row) const;
    // The key of a row by the order: its code, its name or its group.
    QString key(int row) const;
    Money quantity(int row) const;

    void setHeaders(const QStringList& headers);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Product {
        QString code;
        QString name;
        QString lot;
        QString group;
        std::optional<Money> quantity;  // computed when first shown
    };

    QString keyColumn() const;
    Product* product(int row) const;
    void loadPage(int page) const;

    Db& m_db;
    Order m_order = Order::ByCode;
    int m_rowCount = 0;
    int m_nullKeys = 0;  // rows without a key sort first
    QStringList m_headers;
    mutable QHash<int, QVector<Product>> m_pages;
};

}  // namespace korvel
