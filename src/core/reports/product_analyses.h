#pragma once

#include "core/reports/report_rows.h"

#include <QDate>

namespace korvel {

// The ranking of the products most bought (goods received, order1) or best
// sold (sales, invoice1) in a period: per product its quantity (sqty,
// msum_pro_qty) and amount (st, msum_total) in the period, by the documents
// of the tax system in force (the kind digit of their numbers) and of one
// branch or all.
enum class RankingMode { MostBought, BestSold };
enum class RankingOrder { Quantity, Amount };
struct RankingCriteria {
    RankingMode mode = RankingMode::BestSold;
    QDate from;
    QDate to;
    RankingOrder order = RankingOrder::Quantity;
    QString haveVat;  // velmsys.have_vat
    QString branch;   // empty: every branch
};
ReportQuery rankingQuery(const RankingCriteria& criteria);

// The products with their stock (mpro_total: over all lots, plus the opening
// quantity) and reorder point (mpro_rorder, 0 when missing); only those at
// or below it when `atReorderPointOnly`.
enum class ReorderOrder { Code, Name };
ReportQuery reorderQuery(bool atReorderPointOnly, ReorderOrder order);

// The received lots whose expiry date is on or before a date: each product,
// lot, unit, expiry date and goods-received document once, with mtotal, what
// that document received of the lot less what was sold of it (of one branch
// when one is chosen). An expiry date typed with a Buddhist-era year (above
// 2400) is read as its calendar year; each part of a date stored as free
// text is read as the number it begins with (0 when none).
enum class ExpirySearch { Name, Code, ExpiryDate, All };
enum class ExpiryOrder { Name, Code, ExpiryDate };
struct ExpiryCriteria {
    QDate until;
    ExpirySearch search = ExpirySearch::All;
    QString text;  // a like pattern for name and code; the beginning of the date text for ExpiryDate
    ExpiryOrder order = ExpiryOrder::Name;
    QString branch;  // empty: every branch
};
ReportQuery expiryQuery(Engine engine, const ExpiryCriteria& criteria);

}  // namespace korvel
