#pragma once

#include "core/app/lang.h"
#include "core/pos/till_bill.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace korvel {

// The sale grid: product name, quantity, unit, unit price and amount of each
// stored line of the bill. The numbers are given as numbers; the grid's
// number delegate shows them in the pattern of the language.
class BillLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn, QuantityColumn, UnitColumn, UnitPriceColumn, AmountColumn, ColumnCount };

    explicit BillLinesModel(Lang lang, QObject* parent = nullptr);

    void setLines(const QList<BillLine>& lines);
    const BillLine* lineAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Lang m_lang;
    QList<BillLine> m_lines;
};

// A read-only list of text rows for the search pages (products, customers),
// in the order the statement gave them.
class TextRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TextRowsModel(QList<Tr> headings, Lang lang, QObject* parent = nullptr);

    void setRows(QList<QStringList> rows);
    bool isEmpty() const { return m_rows.isEmpty(); }
    QString value(int row, int column) const;
    // The first row whose column begins with the text (letter case counts); -1 when none does.
    int firstRowStartingWith(int column, const QString& text) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<Tr> m_headings;
    Lang m_lang;
    QList<QStringList> m_rows;
};

}  // namespace korvel
