#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace korvel {

// A generated shop for trying the program at scale and measuring it: a busy
// shop after three years, with Thai names, lots and expiry dates on some
// products, promotion groups, goods with and without VAT, and the sales and
// goods received of both tax systems (the shop moved from the lump-sum tax
// to VAT a little over a year into the period), numbered in their series.
enum class ShopSize {
    Small,  // about a hundredth of Large, for the tests
    Large,  // 100,000 products, 50,000 customers, 400,000 goods-received lines, 2,000,000 sale lines
};

std::optional<ShopSize> shopSizeFromName(const QString& name);  // "small" or "large"

struct ShopCounts {
    int products = 0;
    int customers = 0;
    int suppliers = 0;
    int staff = 0;
    int mixGroups = 0;
    int receivedLines = 0;
    int saleLines = 0;
    int bills = 0;
};
ShopCounts shopCounts(ShopSize size);

// Fills the database at `databasePath`, which holds the schema and the seed
// rows and nothing else, in one transaction: registries, sale and
// goods-received documents dated over the three years that end on `lastDay`,
// header totals computed from their lines by the till's rules, and the
// counters of que at the last numbers issued; then ANALYZE. The same seed
// gives the same shop. Returns an error text, empty on success.
QString generateShop(const QString& databasePath, ShopSize size, QDate lastDay, quint64 seed = 20240601);

}  // namespace korvel
