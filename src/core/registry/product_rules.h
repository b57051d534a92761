#pragma once

#include "core/app/money.h"
#include "core/registry/registry_rules.h"

#include <QImage>
#include <QStringList>

#include <array>
#include <optional>

// The rules of the product registry: what each field takes, the prices and
// stock figures the product page shows, the save and its kept columns, and
// the product pictures of the data folder.
namespace korvel {

class Db;

// The product table as the registry screen keeps it: the fields of the page,
// then the columns it carries without showing them (default lot, usage
// instructions, warranty, promotion group and prices).
const RegistryTable& productTable();

// The five sale price columns, level 1 to 5.
const QStringList& salePriceColumns();

// The prices the product page shows: read from a goods-received line of the
// product (its default lot's first line, or its last line without a lot), or
// the product's own. A stock-counted product whose line is missing shows 0.
struct ShownPrices {
    Money purchase;
    std::array<Money, 5> sale {};
    bool purchaseFromLine = false;  // else the product's own or a 0 standing in
    bool saleFromLine = false;
    bool purchaseMissing = false;  // a stock-counted product without the line: 0 shown
    bool saleMissing = false;
};

// The prices shown for a product (a row as readRecord gives it) with the lot
// given: with a lot, the purchase price and the five sale prices of that
// lot's first goods-received line, or 0 each; without one, the unit price of
// the last goods-received line without a lot (0 when none) for a
// stock-counted product or the product's own purchase price otherwise, and
// the product's own sale prices.
ShownPrices shownPrices(Db& db, const Record& product, const QString& lot);

// The prices shown when the user chooses a lot while editing: a lot as
// shownPrices; the empty entry the average unit price of the lines without a
// lot, weighted by their quantities (0 when they add up to 0), with the
// product's own sale prices.
ShownPrices chosenLotPrices(Db& db, const Record& product, const QString& lot);

// The columns whose stored values a save keeps: editing a stock-counted
// product (typed stock digit "1"), the prices the page could not read from a
// goods-received line are not written back, so that the till never sells at
// a 0 standing in for a missing line.
QStringList keptPriceColumns(bool editing, const QString& typedCutStock, const ShownPrices& shown);

// The lots of a product: the distinct lots of its purchase lines, in order.
QStringList productLots(Db& db, const QString& proNo);

// The quantities in stock the page shows: the opening quantity plus the
// product's stock over all lots, and the balance of the default lot.
struct StockFigures {
    Money allLots;
    Money defaultLot;
};
StockFigures productStockFigures(Db& db, const QString& proNo, const QString& defaultLot);

// Adds the product (originalKey nullopt) or updates the row of originalKey in
// one write: the checks of productTable(), the code trimmed, a code another
// product has refused inside the write (on Add and on an Edit that changes
// the code), pro_function empty, scale1 to scale5 from the first row of scale
// read inside the write, `keptColumns` left as stored. An update that changes
// no row is a failure.
RegistryOutcome saveProduct(
    Db& db, const Record& record, const std::optional<QString>& originalKey, const QStringList& keptColumns = {});

// The usage instructions of table how, in code order.
struct HowRow {
    QString how_no, how_type, how_to1, how_to2, how_to3, how_to4;
};
QList<HowRow> readHowRows(Db& db);

// ---- Pictures ----

// Whether a code can name a picture file: not empty, and neither a separator
// ("/", "\") nor ".." that would lead out of the picture folder.
bool codeCanNamePicture(const QString& proNo);
// dataFolder + "picture/" + code + ".jpg"; nullopt when the code cannot name a picture.
std::optional<QString> productPicturePath(const QString& dataFolder, const QString& proNo);

inline constexpr int kMaxPictureSide = 1024;
// The picture scaled to fit kMaxPictureSide on its longer side (a smaller
// picture stays as it is).
QImage fittedPicture(const QImage& picture);
// Writes the picture as the product's JPEG through a temporary file that is
// renamed over the old picture, creating the picture folder if needed.
// False (nothing changed) when the code cannot name a picture or the file
// cannot be written.
bool saveProductPicture(const QString& dataFolder, const QString& proNo, const QImage& picture);
// Moves a product's picture to its new code after the code changed; true
// when there was nothing to move.
bool renameProductPicture(const QString& dataFolder, const QString& oldCode, const QString& newCode);

}  // namespace korvel
