#pragma once

#include <QString>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QTableView;
class QWidget;

namespace korvel {

class Db;
class ProductListModel;

// The product column of a document line panel: the search choice (code,
// name or group), the product box and the product list over the screen's
// product model. The search choice sets the order of the list.
struct ProductSearchRow {
    QComboBox* choice = nullptr;
    QLineEdit* productBox = nullptr;
    QTableView* list = nullptr;

    // Builds the column inside `panel` and adds it to `layout`; the list shows
    // `products` under the usual headers.
    void build(QWidget* panel, QBoxLayout* layout, ProductListModel& products);

    // The code the product box text names: the code itself when searching by
    // code and a product has it, else the first product (in the list's order)
    // whose key begins with the text; empty when nothing matches.
    QString findCode(Db& db, ProductListModel& products, const QString& text) const;
};

}  // namespace korvel
