/*
 * Runs one open till bill against the shop database and keeps a copy of its lines and totals in
 * memory. start takes a number and inserts the header. enterLine prices a scanned product, checks
 * its stock inside the write, inserts the line and rewrites the header totals. Repricing a mixed
 * group, deleting a line, a cash discount and a percent on all lines each write their changes and
 * the new header totals in one write. The new lines and totals are adopted into memory only after
 * that write commits; after a failed edit, most paths reload from the database. Prepared
 * statements live in Statements: reads are made at construction and writes on their first use.
 * close clears the bill and copies the WAL into the database.
 */
#include "core/pos/till_bill.h"

#include "core/app/app_state.h"
#include "core/app/clock.h"
#include "core/app/common_routines.h"
#include "core/db/connection.h"
#include "core/db/kept_statements.h"
#include "core/db/numbering.h"
#include "core/db/stock.h"

#include <QHash>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// The lines of a bill when it is continued or re-read: their columns are read
// by position, in the order of kLineColumns.
const QString kLineColumns = u"auto, pro_no, pro_name, pro_mix, attrib, pro_unit, cut_stock, pro_qty, unit_price, "
                             u"discount, price, s_price, tax_rate, tax, total"_s;
// The positions of kLineColumns; adding or moving a column there needs the same change here.
enum LineColumn {
    LineAuto,
    LineProNo,
    LineProName,
    LineProMix,
    LineAttrib,
    LineProUnit,
    LineCutStock,
    LineQty,
    LineUnitPrice,
    LineDiscount,
    LinePrice,
    LineCostPrice,
    LineTaxRate,
    LineTax,
    LineTotal
};

// The product columns a line needs, in the order of ProductColumn.
const QString kProductColumns = u"pro_no, pro_name, pro_mix, pro_unit, cut_stock, lot_default, type_price, "
                                u"pro_bprice, tax_rate, pro_total, pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, "
                                u"scale1, scale2, scale3, scale4, scale5, price1_mix, price2_mix, price3_mix"_s;
// The positions of kProductColumns: the five sale prices at 10 to 14, scale1 to scale5 at 15 to 19
// and the three mixed prices at 20 to 22.
enum ProductColumn {
    ProProNo,
    ProProName,
    ProProMix,
    ProProUnit,
    ProCutStock,
    ProLotDefault,
    ProTypePrice,
    ProBuyPrice,
    ProTaxRate,
    ProOpening,
    ProLevels,
    ProThresholds = ProLevels + 5,
    ProMixPrices = ProThresholds + 5
};

// Reads a column by name, for queries whose column order is not fixed, such as select *.
QString text(const QSqlQuery& query, const char* column)
{
    return query.value(QString::fromLatin1(column)).toString();
}

Money money(const QSqlQuery& query, const char* column)
{
    return Money::fromVariant(query.value(QString::fromLatin1(column)));
}

QString textAt(const QSqlQuery& query, int column)
{
    return query.value(column).toString();
}

Money moneyAt(const QSqlQuery& query, int column)
{
    return Money::fromVariant(query.value(column));
}

// What a line needs of its product.
struct ProductRow {
    QString pro_no, pro_name, pro_mix, pro_unit, cut_stock, lot_default, type_price;
    Money pro_bprice, tax_rate, pro_total;
    PriceLevels levels;
    Thresholds thresholds;  // the product's own copy, used by mixed-item repricing
    std::array<Money, 3> mixPrices;
};

// Throws DbError when the read fails.
std::optional<ProductRow> readProduct(Statement& statement, const QString& code)
{
    // Runs the kept product statement for one code; an unknown code gives nullopt.
    QSqlQuery* query = &statement.run({{u":pro_no"_s, code}});
    if (!query->next())
        return std::nullopt;
    ProductRow p;
    p.pro_no = textAt(*query, ProProNo);
    p.pro_name = textAt(*query, ProProName);
    p.pro_mix = textAt(*query, ProProMix);
    p.pro_unit = textAt(*query, ProProUnit);
    p.cut_stock = textAt(*query, ProCutStock);
    p.lot_default = textAt(*query, ProLotDefault);
    p.type_price = textAt(*query, ProTypePrice);
    p.pro_bprice = moneyAt(*query, ProBuyPrice);
    p.tax_rate = moneyAt(*query, ProTaxRate);
    p.pro_total = moneyAt(*query, ProOpening);
    for (int i = 0; i < 5; ++i) {
        p.levels[i] = moneyAt(*query, ProLevels + i);
        p.thresholds[i] = moneyAt(*query, ProThresholds + i);
    }
    for (int i = 0; i < 3; ++i)
        p.mixPrices[i] = moneyAt(*query, ProMixPrices + i);
    // Finishing after the single row releases the kept statement before the write that follows or
    // the next run.
    statement.finish();
    return p;
}

// The lines of a bill from a query of kLineColumns, in the order it gives them.
QList<BillLine> linesFrom(QSqlQuery& query)
{
    QList<BillLine> lines;
    while (query.next()) {
        BillLine line;
        // The auto key is what repricing, discounts and deletion use to address this stored line.
        line.autoId = query.value(LineAuto).toLongLong();
        line.pro_no = textAt(query, LineProNo);
        line.pro_name = textAt(query, LineProName);
        line.pro_mix = textAt(query, LineProMix);
        line.attrib = textAt(query, LineAttrib);
        line.pro_unit = textAt(query, LineProUnit);
        line.cut_stock = textAt(query, LineCutStock);
        line.quantity = moneyAt(query, LineQty);
        line.unitPrice = moneyAt(query, LineUnitPrice);
        line.discount = moneyAt(query, LineDiscount);
        line.price = moneyAt(query, LinePrice);
        line.costPrice = moneyAt(query, LineCostPrice);
        line.taxRate = moneyAt(query, LineTaxRate);
        line.tax = moneyAt(query, LineTax);
        line.total = moneyAt(query, LineTotal);
        lines.append(line);
    }
    return lines;
}

const QString kLinesOfBill = u"select "_s + kLineColumns + u" from invoice1 where inv_no = :inv_no order by auto"_s;

// The stored lines of a bill in the order they were entered; throws DbError when they cannot be read.
QList<BillLine> linesOf(Db& db, const QString& number)
{
    auto query = db.trySelect(kLinesOfBill, {{u":inv_no"_s, number}});
    // Callers turn this error into their own failure results, such as ReadFailed in resume.
    if (!query)
        throw DbError(u"cannot read the lines of "_s + number);
    return linesFrom(*query);
}

// The header keeps a copy of the customer's and the salesperson's names for
// the printed bill. The registries take longer names than the header's
// columns hold, so the copy is cut to its column instead of refusing the sale.
QString headerCopy(Db& db, const QString& column, const QString& text)
{
    // A limit of zero or below is taken as no known limit, and the text passes whole.
    const int limit = db.textLimit(u"invoice"_s, column);
    if (limit <= 0 || text.size() <= limit)
        return textValue(text);
    QString cut = text.left(limit);
    // Cutting can split a surrogate pair and leave only its first half. With a limit of 10 where
    // the 10th unit is a high surrogate, 9 units are kept. The cut is never empty here, because
    // the limit is positive and the text is longer than it.
    if (cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

}  // namespace

// ---- Settings and look-ups ----

TillSettings readTillSettings(Db& db)
{
    TillSettings s;
    QSqlQuery query = db.select(u"select * from velmsys"_s);
    // With no velmsys row, the defaults of TillSettings are used; only the first row is ever read.
    if (!query.next())
        return s;
    s.of_name = text(query, "of_name");
    s.of_add1 = text(query, "of_add1");
    s.of_add2 = text(query, "of_add2");
    s.prefix1 = text(query, "prefix1");
    s.prefix2 = text(query, "prefix2");
    s.prefix3 = text(query, "prefix3");
    s.prefix4 = text(query, "prefix4");
    s.line1 = text(query, "line1");
    s.line2 = text(query, "line2");
    s.line3 = text(query, "line3");
    s.line4 = text(query, "line4");
    s.line5 = text(query, "line5");
    s.view1 = text(query, "view1");
    s.have_vat = text(query, "have_vat");
    s.type_vat = text(query, "type_vat");
    s.auto_mix = text(query, "auto_mix");
    s.pos_pass = text(query, "pos_pass");
    s.touch = text(query, "touch");
    s.pos_chk_stk = text(query, "pos_chk_stk");
    s.app_path = text(query, "app_path");
    s.com_port = text(query, "com_port");
    return s;
}

QList<StoredBill> billsOfHead(Db& db, const QString& head)
{
    // The stored bills of the series named by head, in number order, for choosing one to continue.
    QSqlQuery query = db.select(u"select inv_no, inv_date, cust_name, cust_cre, due_date, sum_total from invoice "
                                u"where "_s
                                    + seriesCondition() + u" order by inv_no"_s,
        seriesBinds(head));
    QList<StoredBill> bills;
    while (query.next()) {
        bills.append({text(query, "inv_no"), text(query, "inv_date"), text(query, "cust_name"), text(query, "cust_cre"),
            text(query, "due_date"), money(query, "sum_total")});
    }
    return bills;
}

// ---- The bill ----

// The statements the till runs for every scanned product, kept prepared; the
// writes are made from the first row they write.
struct TillBill::Statements {
    // The reads are prepared once per TillBill; the insert and update statements are built on
    // their first use from the columns of the first Row they write.
    explicit Statements(Db& db)
        : product(db, u"select "_s + kProductColumns + u" from product where pro_no = :pro_no"_s),
          lines(db, kLinesOfBill),
          mixTiers(db, u"select pro_qty1, pro_qty2, pro_qty3 from scale_mix where pro_mix = :p_pro_mix"_s),
          lotFigures(db),
          productLock(db)
    {
    }
    Statement product;
    Statement lines;
    Statement mixTiers;
    LotFiguresReader lotFigures;
    ProductRowLock productLock;
    std::optional<Statement> insertHeader;
    std::optional<Statement> insertLine;
    // Two update statements, because the column list differs: index 0 writes the totals alone,
    // index 1 also stamps the salesperson.
    std::array<std::optional<Statement>, 2> headerTotals;  // without, with the salesperson
};

TillBill::TillBill(Db& db, TillSettings settings, Thresholds thresholds)
    : m_db(db),
      m_statements(std::make_unique<Statements>(db)),
      m_settings(std::move(settings)),
      m_thresholds(thresholds)
{
    // The till copies the WAL file into the database when a bill ends
    // (close), not while the cashier scans.
    m_db.deferWalCopies();
}

TillBill::~TillBill() = default;

TillBill::StartResult TillBill::start(const Customer& customer)
{
    const int kind = m_settings.kind();
    // After a write failed for want of space or permission, nothing is asked
    // (the first number of a series) until a write that changes nothing succeeds.
    if (const WriteFailure failure = m_db.lastWrite().failure;
        failure != WriteFailure::None && failure != WriteFailure::Other && !m_db.rewriteNothing())
        return StartResult::WriteFailed;
    // The head comes from the settings the till read when it opened.
    const NumberPlan plan = planNextNumber(m_db, kind, m_settings.prefix() + QString::number(kind));
    // A refused plan ends here, before anything is written.
    if (!plan.usable)
        return StartResult::NumberRefused;

    const QDateTime now = currentDateTime();
    // The bill date is formatted dd/MM/yyyy. Taken in that form, the due date's mid(8, 2) is the
    // last two digits of its year and mid(3, 2) its month, which begin p_bill.
    const QString date = now.toString(u"dd/MM/yyyy"_s);
    const QString time = now.toString(u"HH:mm:ss"_s);
    const QString dueDate = DocumentDueDateForTerm(date, customer.cust_cre);
    const QString kindDigit = QString::number(kind);
    const AppState& state = appState();

    QString number;
    const KeptStatements kept(m_db);  // every bill runs them again
    const WriteResult result = m_db.tryWrite([&](Tx& tx) {
        // The number is taken within the same write as the header insert.
        number = takeNumber(tx, plan);
        const Row header {
            {u"inv_no"_s, number},
            {u"of_no"_s, textValue(state.branch_no)},
            {u"ret_no"_s, u""_s},
            {u"ref_bill"_s, u""_s},
            {u"p_bill"_s, u"0"_s + dueDate.mid(8, 2) + dueDate.mid(3, 2) + kindDigit + customer.cust_no},
            {u"inv_type"_s, kindDigit},
            {u"inv_date"_s, date},
            {u"inv_time"_s, time},
            {u"warn_date"_s, u""_s},
            {u"ret_date"_s, u""_s},
            {u"cust_no"_s, textValue(customer.cust_no)},
            {u"cust_name"_s, headerCopy(m_db, u"cust_name"_s, customer.cust_name)},
            {u"cust_card"_s, textValue(customer.cust_card)},
            {u"cust_birth"_s, textValue(customer.cust_birth)},
            {u"sale_no"_s, textValue(state.sale_person_no)},
            {u"sale_name"_s, headerCopy(m_db, u"sale_name"_s, state.sale_person_name)},
            {u"ref_order"_s, u""_s},
            {u"tax_rate"_s, 7.0},
            {u"total"_s, 0.0},
            {u"tax"_s, 0.0},
            {u"sum_total"_s, 0.0},
            {u"due_date"_s, dueDate},
            {u"get_bill"_s, u""_s},
            {u"fg_bill"_s, 0},
            {u"get_money"_s, u""_s},
            {u"fg_money"_s, 0},
            {u"money_ok"_s, u""_s},
            {u"fg_ok"_s, 1},
            {u"cust_cre"_s, textValue(customer.cust_cre)},
            {u"cust_disc"_s, customer.cust_disc.toVariant()},
            {u"earn"_s, 0.0},
            {u"discount"_s, 0.0},
            {u"fp"_s, u""_s},
            {u"fg_end"_s, u""_s},
            {u"fg_bye"_s, u""_s},
        };
        // Every header Row has the same columns, so the statement built from the first one fits
        // every later bill.
        if (!m_statements->insertHeader)
            m_statements->insertHeader.emplace(m_db, insertSql(u"invoice"_s, columnsOf(header)));
        m_statements->insertHeader->run(insertBinds(header));
    });
    if (!result)
        return StartResult::WriteFailed;

    // The bill's state changes only after the header is stored; a failed start leaves the previous
    // state as it was.
    m_number = number;
    m_customer = customer;
    m_dueDate = dueDate;
    m_date = date;
    m_time = time;
    m_lines.clear();
    m_totals = BillTotals {};
    m_cashDiscount = Money();
    m_lineCounter = 0;
    return StartResult::Started;
}

void TillBill::close()
{
    m_number.clear();
    m_customer = Customer {};
    m_dueDate.clear();
    m_date.clear();
    m_time.clear();
    m_lines.clear();
    m_totals = BillTotals {};
    m_cashDiscount = Money();
    m_lineCounter = 0;
    // This is the WAL copy that the constructor deferred, done once the bill has been cleared.
    m_db.copyWalIntoDatabase();
}

TillBill::ResumeResult TillBill::resume(const QString& number)
{
    auto header = m_db.trySelect(u"select inv_date, inv_time, cust_no, cust_name, cust_card, cust_birth, cust_cre, "
                                 u"cust_disc, due_date, discount from invoice where inv_no = :inv_no"_s,
        {{u":inv_no"_s, number}});
    // A failed query is told apart from a number with no header.
    if (!header)
        return ResumeResult::ReadFailed;
    if (!header->next())
        return ResumeResult::NotFound;
    QList<BillLine> lines;
    try {
        lines = linesOf(m_db, number);
    } catch (const DbError&) {
        return ResumeResult::ReadFailed;
    }
    // The customer as the registry holds it now; one that has left the
    // registry keeps what the header recorded.
    Customer customer;
    if (const auto registered = findCustomer(m_db, text(*header, "cust_no"))) {
        customer = *registered;
    } else {
        customer.cust_no = text(*header, "cust_no");
        customer.cust_name = text(*header, "cust_name");
        customer.cust_card = text(*header, "cust_card");
        customer.cust_birth = text(*header, "cust_birth");
        customer.cust_cre = text(*header, "cust_cre");
        customer.cust_disc = money(*header, "cust_disc");
    }
    m_number = number;
    m_customer = customer;
    m_dueDate = text(*header, "due_date");
    m_date = text(*header, "inv_date");
    m_time = text(*header, "inv_time");
    // A VAT bill takes no discount on its total; a lump-sum bill keeps the one it was given.
    // A discount above what the lines come to is brought down to it (the
    // next write stores it).
    m_cashDiscount = m_settings.kind() == 1 ? money(*header, "discount") : Money();
    adopt(lines, totalsOf(lines, fittingDiscount(lines)));
    // The line counter starts at the number of stored lines.
    m_lineCounter = int(lines.size());
    return ResumeResult::Resumed;
}

bool TillBill::recordPayment(Money received, int currencyIndex, Money amountDue)
{
    // A bill with a negative grand total takes no payment.
    if (m_totals.sumTotal.isNegative())
        return false;
    const WriteResult written = m_db.tryWrite([&](Tx& tx) {
        // The header holds the totals the customer paid.
        writeHeaderTotals(tx, m_totals, false);
        tx.update(u"invoice"_s,
            Row {{u"cash"_s, received.toVariant()}, {u"mon_type"_s, QString::number(currencyIndex)},
                {u"mon_val"_s, amountDue.toVariant()}},
            u"where inv_no = :pinv_no"_s, {{u":pinv_no"_s, m_number}});
    });
    return written.committed;
}

TillBill::DeleteResult TillBill::deleteBill()
{
    const WriteResult deleted = m_db.tryWrite([&](Tx& tx) {
        // The lines go before their header, in the same write.
        tx.exec(u"delete from invoice1 where inv_no = :inv_no"_s, {{u":inv_no"_s, m_number}});
        tx.exec(u"delete from invoice where inv_no = :inv_no"_s, {{u":inv_no"_s, m_number}});
    });
    if (!deleted)
        return DeleteResult::Failed;
    // The bill is closed as soon as the deletion has committed; the counters are resynced in a
    // write of their own, whose failure still leaves the bill deleted.
    close();
    const WriteResult resynced = m_db.tryWrite([](Tx& tx) { resyncCounters(tx); });
    return resynced ? DeleteResult::Deleted : DeleteResult::DeletedCountersKept;
}

QList<BillLine> TillBill::readLines() const
{
    // Errors from running the statement reach the caller; reload catches DbError.
    return linesFrom(m_statements->lines.run({{u":inv_no"_s, m_number}}));
}

BillTotals TillBill::totalsOf(const QList<BillLine>& lines, Money cashDiscount) const
{
    QList<TotalsLine> totalsLines;
    totalsLines.reserve(lines.size());
    // No stored VAT mode and the default TotalsRule are used, so the shop's tax mode and the
    // till's rounding apply to every line.
    for (const BillLine& line : lines)
        totalsLines.append({line.quantity, line.unitPrice, line.discount, line.taxRate});
    return billTotals(totalsLines, m_settings.taxMode(), cashDiscount);
}

void TillBill::writeHeaderTotals(Tx& tx, const BillTotals& totals, bool withSalesperson)
{
    Row values;
    if (withSalesperson) {
        values.append({u"sale_no"_s, textValue(appState().sale_person_no)});
        values.append({u"sale_name"_s, textValue(appState().sale_person_name)});
    }
    values.append({u"total"_s, totals.total.toVariant()});
    values.append({u"discount"_s, totals.discount.toVariant()});
    values.append({u"tax"_s, totals.tax.toVariant()});
    values.append({u"sum_total"_s, totals.sumTotal.toVariant()});
    std::optional<Statement>& statement = m_statements->headerTotals[withSalesperson ? 1 : 0];
    if (!statement)
        statement.emplace(m_db, updateSql(u"invoice"_s, columnsOf(values), u"where inv_no = :pinv_no"_s));
    // The update binds are followed by the bill number for the where clause.
    statement->run(updateBinds(values) + Binds {{u":pinv_no"_s, m_number}});
}

Money TillBill::fittingDiscount(const QList<BillLine>& lines) const
{
    // A zero or negative discount is passed through unchanged.
    if (m_cashDiscount <= Money())
        return m_cashDiscount;
    const Money total = totalsOf(lines, Money()).total;
    // The discount is held between 0 and the lines' total before discount. For example, 50 against
    // lines of 30 gives 30, and a negative line total gives 0.
    return std::clamp(m_cashDiscount, Money(), std::max(total, Money()));
}

void TillBill::adopt(const QList<BillLine>& lines, const BillTotals& totals)
{
    m_lines = lines;
    m_totals = totals;
    // A lump-sum bill keeps the discount its totals were written with.
    if (m_settings.kind() == 1)
        m_cashDiscount = totals.discount;
}

bool TillBill::reload()
{
    // With no open bill there is nothing to re-read, which counts as success.
    if (!isOpen())
        return true;
    try {
        const QList<BillLine> lines = readLines();
        adopt(lines, totalsOf(lines, fittingDiscount(lines)));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

TillBill::LineResult TillBill::enterLine(const QString& code, Money quantity, Money discountPercent)
{
    LineResult result;
    std::optional<ProductRow> product;
    try {
        product = readProduct(m_statements->product, code.trimmed());
    } catch (const DbError&) {
        result.status = LineStatus::WriteFailed;
        return result;
    }
    if (!product) {
        result.status = LineStatus::NotFound;
        return result;
    }
    result.mixGroup = product->pro_mix;
    // A negative discount percent is stored as no discount.
    const Money discount = discountPercent > Money() ? discountPercent : Money();
    const Money unitPrice =
        unitPriceForLine(product->type_price, product->levels, m_thresholds, quantity, m_customer.cust_group);
    const LineAmounts amounts = saleLineAmounts(unitPrice, quantity, discount, product->tax_rate, m_settings.taxMode());
    // The line as the insert below stores it.
    BillLine entered;
    entered.pro_no = product->pro_no;
    entered.pro_name = product->pro_name;
    entered.pro_mix = product->pro_mix;
    entered.attrib = product->lot_default;
    entered.pro_unit = product->pro_unit;
    entered.cut_stock = product->cut_stock;
    entered.quantity = quantity;
    entered.unitPrice = unitPrice;
    entered.discount = discount;
    entered.price = amounts.price;
    entered.taxRate = product->tax_rate;
    entered.tax = amounts.tax;
    entered.total = amounts.total;

    bool stockRefused = false;
    QList<BillLine> lines;
    BillTotals totals;
    const WriteResult written = m_db.tryWrite([&](Tx& tx) {
        // Checked under the write lock (and the product's row lock on a
        // server), so two tills cannot both sell the last unit.
        m_statements->productLock.lock({product->pro_no});
        const LotFigures figures = m_statements->lotFigures.read(product->pro_no, product->lot_default);
        // The stock available is the product's opening figure plus the stock of its default lot.
        result.available = product->pro_total + figures.stock;
        if (!lineQuantityFits(m_settings.kind(), product->cut_stock, quantity, result.available, std::nullopt)) {
            stockRefused = true;
            // stockRefused lets the caller tell a stock refusal from other failures of the write.
            tx.fail(u"not enough stock"_s);
        }
        // A positive cost per unit of the lot is used; otherwise the product's buy price.
        entered.costPrice = figures.costPerUnit > Money() ? figures.costPerUnit : product->pro_bprice;
        const Row line {
            {u"inv_no"_s, m_number},
            {u"of_no"_s, textValue(appState().branch_no)},
            {u"inv_date"_s, m_date},
            {u"inv_time"_s, m_time},
            {u"cust_no"_s, textValue(m_customer.cust_no)},
            {u"pro_no"_s, entered.pro_no},
            {u"pro_name"_s, textValue(entered.pro_name)},
            {u"pro_mix"_s, textValue(entered.pro_mix)},
            {u"attrib"_s, textValue(entered.attrib)},
            {u"attrib2"_s, u""_s},
            {u"pro_qty"_s, entered.quantity.toVariant()},
            {u"pro_unit"_s, textValue(entered.pro_unit)},
            {u"unit_price"_s, entered.unitPrice.toVariant()},
            {u"earn"_s, 0.0},
            {u"warn_date"_s, u""_s},
            {u"discount"_s, entered.discount.toVariant()},
            {u"v_status"_s, textValue(m_settings.type_vat)},
            {u"price"_s, entered.price.toVariant()},
            {u"s_price"_s, entered.costPrice.toVariant()},
            {u"fg_bill"_s, 0},
            {u"p_bill"_s, u""_s},
            {u"tax_rate"_s, entered.taxRate.toVariant()},
            {u"tax"_s, entered.tax.toVariant()},
            {u"total"_s, entered.total.toVariant()},
            {u"cut_stock"_s, textValue(entered.cut_stock)},
            {u"stk_post"_s, 1.0},
        };
        if (!m_statements->insertLine)
            m_statements->insertLine.emplace(m_db, insertSql(u"invoice1"_s, columnsOf(line)));
        // The new row's auto key is kept in the line so later edits can address it.
        entered.autoId = m_statements->insertLine->run(insertBinds(line)).lastInsertId().toLongLong();
        // The bill held what was stored before; the new line is the one row added.
        lines = m_lines;
        lines.append(entered);
        // The totals come from the lines in memory plus the new one, without reading the bill
        // again.
        totals = totalsOf(lines, fittingDiscount(lines));
        writeHeaderTotals(tx, totals, true);
    });
    if (!written) {
        result.status = stockRefused ? LineStatus::NotEnoughStock : LineStatus::WriteFailed;
        return result;
    }
    // The new line and totals become the bill's only once the write has committed.
    adopt(lines, totals);
    ++m_lineCounter;
    result.status = LineStatus::Entered;
    return result;
}

TillBill::RepriceResult TillBill::repriceMixGroup(const QString& group)
{
    // Nothing is repriced without an open bill, automatic mixing switched on and a group name.
    if (!isOpen() || !m_settings.autoMix() || group.isEmpty())
        return RepriceResult::NotNeeded;
    std::array<Money, 3> tiers;
    try {
        QSqlQuery& tiersQuery = m_statements->mixTiers.run({{u":p_pro_mix"_s, group}});
        // A product naming a group the shop does not have keeps its own prices.
        if (!tiersQuery.next())
            return RepriceResult::NotNeeded;
        tiers = {moneyAt(tiersQuery, 0), moneyAt(tiersQuery, 1), moneyAt(tiersQuery, 2)};
        m_statements->mixTiers.finish();
    } catch (const DbError&) {
        // A failed read of the tiers leaves the prices as they are.
        return RepriceResult::NotNeeded;
    }

    bool changed = false;
    QList<BillLine> lines = m_lines;
    BillTotals totals;
    const WriteResult written = m_db.tryWrite([&](Tx& tx) {
        Money groupQuantity;
        // Whole units are counted per product across every line of the bill, in any group; these
        // feed the fallback price levels below.
        QHash<QString, qint64> wholeUnitsOfProduct;
        for (const BillLine& line : std::as_const(lines)) {
            if (line.pro_mix == group)
                groupQuantity += line.quantity;
            wholeUnitsOfProduct[line.pro_no] += line.quantity.wholeUnits();
        }
        QHash<QString, ProductRow> products;
        for (BillLine& line : lines) {
            if (line.pro_mix != group)
                continue;
            if (!products.contains(line.pro_no)) {
                const auto product = readProduct(m_statements->product, line.pro_no);
                if (!product)
                    continue;  // the product left the registry: the line keeps its price
                products.insert(line.pro_no, *product);
            }
            const ProductRow& product = products[line.pro_no];
            Money unitPrice;
            // The highest tier the group quantity reaches selects the mixed price. With tiers 3, 6
            // and 12 and a group quantity of 7, mixPrices[1] is used. Below the first tier, each
            // product is priced from its own levels and thresholds by its whole units, on basis
            // "0" with no grade.
            if (tiers[0] <= groupQuantity) {
                unitPrice = tiers[2] <= groupQuantity   ? product.mixPrices[2]
                            : tiers[1] <= groupQuantity ? product.mixPrices[1]
                                                        : product.mixPrices[0];
            } else {
                unitPrice = unitPriceForLine(u"0"_s, product.levels, product.thresholds,
                    Money::fromUnits(wholeUnitsOfProduct.value(line.pro_no)), QString());
            }
            const LineAmounts amounts =
                saleLineAmounts(unitPrice, line.quantity, line.discount, line.taxRate, m_settings.taxMode());
            // A line whose price and amounts would not change is neither written nor counted as
            // changed.
            if (unitPrice == line.unitPrice && amounts.price == line.price && amounts.tax == line.tax
                && amounts.total == line.total)
                continue;
            tx.update(u"invoice1"_s,
                Row {{u"pro_qty"_s, line.quantity.toVariant()}, {u"unit_price"_s, unitPrice.toVariant()},
                    {u"discount"_s, line.discount.toVariant()}, {u"price"_s, amounts.price.toVariant()},
                    {u"s_price"_s, line.costPrice.toVariant()}, {u"tax_rate"_s, line.taxRate.toVariant()},
                    {u"tax"_s, amounts.tax.toVariant()}, {u"total"_s, amounts.total.toVariant()}},
                u"where auto = :pauto"_s, {{u":pauto"_s, line.autoId}});
            line.unitPrice = unitPrice;
            line.price = amounts.price;
            line.tax = amounts.tax;
            line.total = amounts.total;
            changed = true;
        }
        // Without a change there is no header write; the result is still Repriced.
        if (!changed)
            return;
        totals = totalsOf(lines, fittingDiscount(lines));
        writeHeaderTotals(tx, totals, false);
    });
    if (!written) {
        // After a failed write, reading the bill again keeps memory in step with what is stored.
        reload();
        return RepriceResult::WriteFailed;
    }
    if (changed)
        adopt(lines, totals);
    return RepriceResult::Repriced;
}

bool TillBill::deleteLine(qint64 autoId, QString* mixGroup)
{
    QString group;
    QList<BillLine> lines;
    // The line with autoId gives its group and is left out; when no line matches, the lines stay
    // as they are and the group stays empty.
    for (const BillLine& line : std::as_const(m_lines)) {
        if (line.autoId == autoId)
            group = line.pro_mix;
        else
            lines.append(line);
    }
    BillTotals totals;
    const WriteResult written = m_db.tryWrite([&](Tx& tx) {
        // The bill number in the condition limits the delete to a line of this bill.
        tx.exec(u"delete from invoice1 where auto = :auto and inv_no = :inv_no"_s,
            {{u":auto"_s, autoId}, {u":inv_no"_s, m_number}});
        totals = totalsOf(lines, fittingDiscount(lines));
        writeHeaderTotals(tx, totals, false);
    });
    if (!written) {
        reload();
        return false;
    }
    adopt(lines, totals);
    // The counter never goes below zero.
    m_lineCounter = std::max(0, m_lineCounter - 1);
    if (mixGroup)
        *mixGroup = group;
    return true;
}

bool TillBill::setCashDiscount(Money amount)
{
    // The discount must lie between zero and the lines' total before any discount.
    if (amount.isNegative() || amount > totalsOf(m_lines, Money()).total)
        return false;
    const BillTotals totals = totalsOf(m_lines, amount);
    // Only the header totals are written; the lines are unchanged.
    const WriteResult written = m_db.tryWrite([&](Tx& tx) { writeHeaderTotals(tx, totals, false); });
    if (!written) {
        reload();
        return false;
    }
    m_totals = totals;
    // For a VAT bill, totals.discount is zero, so the discount it keeps is zero.
    m_cashDiscount = totals.discount;
    return true;
}

bool TillBill::applyPercentToAllLines(Money percent)
{
    QList<BillLine> lines = m_lines;
    BillTotals totals;
    const WriteResult written = m_db.tryWrite([&](Tx& tx) {
        // The percent replaces each line's own discount, and every line is rewritten whether or
        // not it changes.
        for (BillLine& line : lines) {
            const LineAmounts amounts =
                saleLineAmounts(line.unitPrice, line.quantity, percent, line.taxRate, m_settings.taxMode());
            tx.update(u"invoice1"_s,
                Row {{u"discount"_s, percent.toVariant()}, {u"price"_s, amounts.price.toVariant()},
                    {u"tax"_s, amounts.tax.toVariant()}, {u"total"_s, amounts.total.toVariant()}},
                u"where auto = :pauto"_s, {{u":pauto"_s, line.autoId}});
            line.discount = percent;
            line.price = amounts.price;
            line.tax = amounts.tax;
            line.total = amounts.total;
        }
        totals = totalsOf(lines, fittingDiscount(lines));
        // As in enterLine, the salesperson is stamped on the header along with the totals.
        writeHeaderTotals(tx, totals, true);
    });
    if (!written) {
        reload();
        return false;
    }
    adopt(lines, totals);
    return true;
}

}  // namespace korvel
