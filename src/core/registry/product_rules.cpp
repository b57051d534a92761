/*
 * Holds the product registry's field rules, the prices and stock figures its page shows, the
 * product save, and the product pictures in the data folder. shownPrices, or chosenLotPrices when
 * a lot is picked, reads goods-received lines of order1 with stk_post 2 and flags which prices
 * came from a line. keptPriceColumns turns those flags into the columns saveProduct must leave as
 * stored. saveProduct runs saveRecord with productTable() and adds its own columns inside the same
 * write. Picture paths come only through productPicturePath, which refuses codes that could leave
 * the picture folder.
 */
#include "core/registry/product_rules.h"

#include "core/db/connection.h"
#include "core/db/stock.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Refusals without a Lao text of their own show the English text in Lao.
Tr withEnglishInLao(const QString& th, const QString& en)
{
    return Tr {th, en, en};
}

const Tr kDataError = sameInAll(u"ข้อมูลผิดพลาด <Data Error>"_s);

// RegistryField is filled by position, so these helpers must follow its member order. Text fields
// take any value up to maxLength, and only the trim flag varies.
RegistryField text(const QString& column, int maxLength, bool trimmed = false)
{
    return RegistryField {column, maxLength, FieldKind::Text, Money(), std::nullopt, {}, {}, trimmed};
}

RegistryField number(const QString& column)
{
    return RegistryField {column, 20, FieldKind::Number, Money(), std::nullopt, {}, {}, false};
}

// A one-character flag that takes only "0" or "1" and shows kDataError for anything else.
RegistryField digit(const QString& column)
{
    return RegistryField {column, 1, FieldKind::Text, Money(), std::nullopt, {u"0"_s, u"1"_s}, kDataError, true};
}

// The goods-received line a product's shown prices come from.
struct ReceivedLine {
    Money unitPrice;
    std::array<Money, 5> sale {};
};

std::optional<ReceivedLine> firstReceivedLine(Db& db, const QString& proNo, const QString& lot)
{
    // Takes the earliest line by auto for this product and lot. A failed read is treated like no
    // line.
    auto query = db.trySelect(u"select unit_price, pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5 from order1 "
                              u"where pro_no = :ppro_no and attrib = :pattrib and stk_post = 2 order by auto limit 1"_s,
        {{u":ppro_no"_s, proNo}, {u":pattrib"_s, lot}});
    if (!query || !query->next())
        return std::nullopt;
    ReceivedLine line;
    line.unitPrice = Money::fromVariant(query->value(0));
    for (int level = 0; level < 5; ++level)
        line.sale[level] = Money::fromVariant(query->value(level + 1));
    query->finish();
    return line;
}

std::optional<Money> lastUnitPriceWithoutLot(Db& db, const QString& proNo)
{
    // Takes the latest line by auto whose attrib is empty, meaning no lot. A NULL result, meaning
    // no line, gives nullopt.
    const QVariant price = db.scalar(u"select unit_price from order1 where pro_no = :ppro_no and attrib = '' "
                                     u"and stk_post = 2 order by auto desc limit 1"_s,
        {{u":ppro_no"_s, proNo}});
    if (price.isNull())
        return std::nullopt;
    return Money::fromVariant(price);
}

Money averageUnitPriceWithoutLot(Db& db, const QString& proNo)
{
    auto query = db.trySelect(u"select pro_qty, unit_price from order1 where pro_no = :ppro_no and attrib = '' "
                              u"and stk_post = 2"_s,
        {{u":ppro_no"_s, proNo}});
    Money quantity;
    Money amount;
    while (query && query->next()) {
        const Money lineQuantity = Money::fromVariant(query->value(0));
        quantity += lineQuantity;
        // The average is weighted by quantity: lines of 10 at 5 and 30 at 7 give 260 / 40 = 6.5.
        amount += lineQuantity * Money::fromVariant(query->value(1));
    }
    // Guards the division: no lines, a failed read, or quantities that sum to 0 all give 0.
    if (quantity.isZero())
        return Money();
    return amount / quantity;
}

std::array<Money, 5> ownSalePrices(const Record& product)
{
    std::array<Money, 5> prices {};
    for (int level = 0; level < 5; ++level)
        prices[level] = Money::fromText(product.value(salePriceColumns()[level])).value_or(Money());
    return prices;
}

}  // namespace

const QStringList& salePriceColumns()
{
    static const QStringList columns {u"pro_sprice"_s, u"pro_sp2"_s, u"pro_sp3"_s, u"pro_sp4"_s, u"pro_sp5"_s};
    return columns;
}

const RegistryTable& productTable()
{
    // The tax rate takes only 0, 7, 9 or 10. The static table below copies this field on the first
    // call only.
    RegistryField taxRate = number(u"tax_rate"_s);
    taxRate.choices = {u"0"_s, u"7"_s, u"9"_s, u"10"_s};
    taxRate.badChoice = Tr {u"อัตราภาษีผิด..."_s, u"Incorrect Tax Rate..."_s, u"Incorrect ອາກອນ..."_s};
    static const RegistryTable table {
        u"product"_s,
        u"pro_no"_s,
        u"pro_name"_s,
        {text(u"pro_no"_s, 13), text(u"pro_name"_s, 50), text(u"pro_unit"_s, 10), text(u"pro_group"_s, 5), taxRate,
            digit(u"cut_stock"_s), text(u"pro_brand"_s, 40), text(u"pro_type"_s, 100), text(u"pro_search"_s, 100, true),
            text(u"inven_no"_s, 40), number(u"pro_bprice"_s), number(u"pro_sprice"_s), number(u"pro_sp2"_s),
            number(u"pro_sp3"_s), number(u"pro_sp4"_s), number(u"pro_sp5"_s), number(u"pro_total"_s),
            number(u"pro_rorder"_s), digit(u"type_price"_s), text(u"lot_default"_s, 20), text(u"how_no"_s, 5),
            text(u"warn_term"_s, 10), text(u"pro_mix"_s, 5), number(u"price1_mix"_s), number(u"price2_mix"_s),
            number(u"price3_mix"_s)},
        withEnglishInLao(u"ข้อมูลไม่ครบ ...."_s, u"Data not complete ...."_s),
        withEnglishInLao(u"รหัสข้อมูลซ้ำ ..."_s, u"Duplicate data ..."_s),
        {},
        withEnglishInLao(u"ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "_s, u"Cannot save data... "_s),
        withEnglishInLao(u"ไม่สามารถดำเนินการได้..."_s, u"Cannot process..."_s),
        {},
    };
    return table;
}

ShownPrices shownPrices(Db& db, const Record& product, const QString& lot)
{
    const QString proNo = product.value(u"pro_no"_s);
    // Only cut_stock "1" marks a stock-counted product; a product with any other value takes its
    // own purchase price.
    const bool counted = product.value(u"cut_stock"_s) == u"1"_s;
    ShownPrices shown;
    if (!lot.isEmpty()) {
        if (const auto line = firstReceivedLine(db, proNo, lot)) {
            shown.purchase = line->unitPrice;
            shown.sale = line->sale;
            shown.purchaseFromLine = shown.saleFromLine = true;
        } else {
            // Without the lot's line both prices stay 0. They are flagged missing only for a
            // stock-counted product, so an uncounted one shows bare zeros.
            shown.purchaseMissing = shown.saleMissing = counted;
        }
        // With a lot, the product's own sale prices are never used, not even as a fallback.
        return shown;
    }
    shown.sale = ownSalePrices(product);
    if (!counted) {
        shown.purchase = Money::fromText(product.value(u"pro_bprice"_s)).value_or(Money());
    } else if (const auto price = lastUnitPriceWithoutLot(db, proNo)) {
        shown.purchase = *price;
        shown.purchaseFromLine = true;
    } else {
        shown.purchaseMissing = true;
    }
    return shown;
}

ShownPrices chosenLotPrices(Db& db, const Record& product, const QString& lot)
{
    if (!lot.isEmpty())
        return shownPrices(db, product, lot);
    ShownPrices shown;
    // The average is marked as coming from a line even when it is 0, so keptPriceColumns lets
    // pro_bprice be written. saleFromLine stays false, which keeps the sale columns.
    shown.purchase = averageUnitPriceWithoutLot(db, product.value(u"pro_no"_s));
    shown.purchaseFromLine = true;
    shown.sale = ownSalePrices(product);
    return shown;
}

QStringList keptPriceColumns(bool editing, const QString& typedCutStock, const ShownPrices& shown)
{
    QStringList kept;
    // Example: editing with cut_stock " 1 ", after shownPrices without a lot found a last line,
    // gives purchaseFromLine true and saleFromLine false. The five sale columns are then kept.
    // Adding a product gives an empty list.
    if (!editing || typedCutStock.trimmed() != u"1"_s)
        return kept;
    if (!shown.purchaseFromLine)
        kept.append(u"pro_bprice"_s);
    if (!shown.saleFromLine)
        kept.append(salePriceColumns());
    return kept;
}

QStringList productLots(Db& db, const QString& proNo)
{
    QStringList lots;
    auto query = db.trySelect(
        u"select distinct attrib from order1 where pro_no = :ppro_no order by attrib"_s, {{u":ppro_no"_s, proNo}});
    while (query && query->next())
        lots.append(query->value(0).toString());
    return lots;
}

StockFigures productStockFigures(Db& db, const QString& proNo, const QString& defaultLot)
{
    return StockFigures {openingQuantity(db, proNo) + productStock(db, proNo), lotBalance(db, proNo, defaultLot)};
}

RegistryOutcome saveProduct(
    Db& db, const Record& record, const std::optional<QString>& originalKey, const QStringList& keptColumns)
{
    return saveRecord(db, productTable(), record, originalKey, [&](Tx& tx, Row& row) {
        // Kept columns are dropped only on an update; an insert writes every field.
        if (originalKey)
            row.removeIf([&](const auto& column) { return keptColumns.contains(column.first); });
        row.append({u"pro_function"_s, u""_s});
        // The scale row is read inside the transaction, so the copied thresholds match the scale
        // row at write time. Without a scale row all five thresholds are 0.
        QSqlQuery scale = tx.exec(u"select scale1, scale2, scale3, scale4, scale5 from scale order by auto limit 1"_s);
        const bool hasScale = scale.next();
        for (int level = 0; level < 5; ++level) {
            const Money threshold = hasScale ? Money::fromVariant(scale.value(level)) : Money();
            row.append({u"scale"_s + QString::number(level + 1), threshold.toVariant()});
        }
        scale.finish();
    });
}

QList<HowRow> readHowRows(Db& db)
{
    QList<HowRow> rows;
    auto query =
        db.trySelect(u"select how_no, how_type, how_to1, how_to2, how_to3, how_to4 from how order by how_no"_s);
    while (query && query->next()) {
        rows.append(HowRow {query->value(0).toString(), query->value(1).toString(), query->value(2).toString(),
            query->value(3).toString(), query->value(4).toString(), query->value(5).toString()});
    }
    return rows;
}

bool codeCanNamePicture(const QString& proNo)
{
    return !proNo.isEmpty() && !proNo.contains(u'/') && !proNo.contains(u'\\') && !proNo.contains(u".."_s);
}

std::optional<QString> productPicturePath(const QString& dataFolder, const QString& proNo)
{
    if (!codeCanNamePicture(proNo))
        return std::nullopt;
    // dataFolder is joined without a separator, so it must end with one.
    return dataFolder + u"picture/"_s + proNo + u".jpg"_s;
}

QImage fittedPicture(const QImage& picture)
{
    if (picture.width() <= kMaxPictureSide && picture.height() <= kMaxPictureSide)
        return picture;
    // Example: a 2048 × 1536 picture becomes 1024 × 768, because KeepAspectRatio keeps the
    // proportions.
    return picture.scaled(kMaxPictureSide, kMaxPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool saveProductPicture(const QString& dataFolder, const QString& proNo, const QImage& picture)
{
    const auto path = productPicturePath(dataFolder, proNo);
    if (!path || picture.isNull() || !QDir().mkpath(dataFolder + u"picture"_s))
        return false;
    // QSaveFile writes a temporary file beside the picture and renames it
    // over the old one only when the whole picture was written.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The picture is saved as JPEG at quality 90. On failure, cancelWriting discards the write so
    // the old picture stays.
    if (!fittedPicture(picture).save(&file, "JPG", 90)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool renameProductPicture(const QString& dataFolder, const QString& oldCode, const QString& newCode)
{
    const auto from = productPicturePath(dataFolder, oldCode);
    const auto to = productPicturePath(dataFolder, newCode);
    // A same path, an unusable code, or no old picture counts as nothing to move.
    if (!from || !to || *from == *to || !QFile::exists(*from))
        return true;
    // QFile::rename does not overwrite an existing file, so a picture already at the new code is
    // removed first.
    QFile::remove(*to);
    return QFile::rename(*from, *to);
}

}  // namespace korvel
