#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The words the generated shop is made of: product kinds with their units,
// prices and sizes, brand names, people's and places' names.
namespace korvel::generated_shop {

struct ProductKind {
    QString group;        // pro_group
    QString name;         // the first words of a product name
    QString unit;         // pro_unit
    double minPrice = 0;  // purchase price range of the kind, baht
    double maxPrice = 0;
    QStringList variants;
    QStringList sizes;
    bool vatExempt = false;  // fresh food and the like: tax_rate 0
    bool lots = false;       // received and sold by lot, with expiry dates
    bool weighed = false;    // sold by weight, quantities with decimals
    bool stockItem = true;   // cut_stock "1"
};

const QList<ProductKind>& productKinds();
const QStringList& brands();
const QStringList& firstNames();
const QStringList& lastNames();
const QStringList& titles();
const QStringList& businessWords();
const QStringList& provinces();  // "name|zip prefix"
const QStringList& districts();
const QStringList& roads();

}  // namespace korvel::generated_shop
