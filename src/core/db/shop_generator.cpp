/*
 * Fills an existing SQLite shop database with three years of invented but repeatable trading:
 * staff, suppliers, promotion groups, products, customers, sale bills and goods-received
 * documents, and then the default lots, the shop settings and the document counters. A seeded
 * generator drives every choice, so the same seed, size and last day give the same rows as long as
 * the steps and their random calls keep their order. ShopGenerator's steps build in-memory lists
 * that later steps read. Sales pick products by popularity and add up what each lot sold, and
 * deliveries are then sized from those sums, so receipts are planned before sales but written
 * after them. Each table's insert is prepared once and bound by position in the order of its
 * column list, and generateShop runs the whole fill in one transaction and returns an error text,
 * or an empty one on success.
 */
#include "core/db/shop_generator.h"

#include "core/app/common_routines.h"
#include "core/app/money.h"
#include "core/db/generated_shop_words.h"
#include "core/pos/sale_pricing.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

namespace words = generated_shop;

// ---- Randomness: a fixed sequence for a seed (splitmix64), the same everywhere ----

class Random {
public:
    explicit Random(quint64 seed) : m_state(seed) { }
    // Each call moves the state by a fixed step and mixes it into the next 64-bit value, so a seed
    // always yields the same sequence and every later value depends on how many calls came before.
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The modulo gives 0 to n-1; n of 0 or 1 gives 0 and draws nothing from the sequence, which
    // also shifts every later value.
    int below(int n) { return n <= 1 ? 0 : int(next() % quint64(n)); }
    // Keeps the top 53 bits and scales them by 2^-53, giving a double in [0, 1) that never reaches
    // 1.
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    double between(double low, double high) { return low + (high - low) * unit(); }
    // For example, p = 0.1 is true for about one call in ten; p of 0 is never true and p of 1
    // always is.
    bool chance(double p) { return unit() < p; }
    // Uniform over the list; every index has the same chance.
    template <typename T> const T& pick(const QList<T>& list) { return list[below(int(list.size()))]; }

private:
    quint64 m_state;
};

// Picks an index with probability proportional to its weight.
class WeightedPick {
public:
    // Stores running totals: weights {1, 3, 2} give {1, 4, 6}.
    explicit WeightedPick(const std::vector<double>& weights)
    {
        m_cumulative.reserve(weights.size());
        double sum = 0;
        for (double w : weights)
            m_cumulative.push_back(sum += w);
    }
    int operator()(Random& random) const
    {
        // unit() is below 1, so the target is in [0, total) and the index found is always inside
        // the list when the total is above zero.
        const double target = random.unit() * m_cumulative.back();
        // upper_bound finds the first running total above the target. With {1, 4, 6}, a target of
        // 2.5 gives index 1. A zero weight repeats the previous total, so it is never chosen;
        // planReceipts depends on this for products without stock.
        return int(std::upper_bound(m_cumulative.begin(), m_cumulative.end(), target) - m_cumulative.begin());
    }

private:
    std::vector<double> m_cumulative;
};

// ---- SQLite: prepared inserts bound by position ----

class Database {
public:
    explicit Database(const QString& path)
    {
        // No create flag is passed, so the file must already exist with its tables; an open
        // failure throws with SQLite's message.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            fail();
    }
    // The class owns the handle, which is why copying is deleted; closing a connection that still
    // has an open transaction rolls it back.
    ~Database() { sqlite3_close(m_db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(const QByteArray& sql)
    {
        if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }
    // Every SQLite failure in this file ends here, as a runtime_error holding the connection's
    // last error text.
    [[noreturn]] void fail() const { throw std::runtime_error(sqlite3_errmsg(m_db)); }
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// One prepared insert per table, reused for each row: values are bound one after another with
// operator<<, and run() checks the count, steps and resets.
class Insert {
public:
    Insert(Database& db, const char* table, const QList<const char*>& columns) : m_db(db)
    {
        QByteArray sql = "insert into " + QByteArray(table) + " (";
        QByteArray values;
        for (const char* column : columns) {
            // values is still empty only before the first column, so it also tells whether a comma
            // is needed. Columns a and b give "insert into t (a,b) values (?,?)".
            sql += (values.isEmpty() ? "" : ",") + QByteArray(column);
            values += values.isEmpty() ? "?" : ",?";
        }
        sql += ") values (" + values + ")";
        if (sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &m_statement, nullptr) != SQLITE_OK)
            db.fail();
        m_columns = int(columns.size());
    }
    ~Insert() { sqlite3_finalize(m_statement); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    Insert& operator<<(const QByteArray& text)
    {
        // SQLite parameters count from 1, so the pre-increment binds the first value to 1.
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which matters because callers often pass
        // temporaries such as toUtf8() results. An empty "" binds empty text, not null.
        sqlite3_bind_text(m_statement, ++m_index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& operator<<(const QString& text) { return *this << text.toUtf8(); }
    Insert& operator<<(const char* text) { return *this << QByteArray(text); }
    Insert& operator<<(double value)
    {
        sqlite3_bind_double(m_statement, ++m_index, value);
        return *this;
    }
    // Money is stored as a double column value.
    Insert& operator<<(Money value) { return *this << value.toDouble(); }
    // Plain ints bind as integers, so the literal 0 in the chains stores an integer while 0.0
    // stores a real.
    Insert& operator<<(int value)
    {
        sqlite3_bind_int64(m_statement, ++m_index, value);
        return *this;
    }
    void run()
    {
        // Catches a chain that is one value short or long. Binding past the last column would
        // otherwise only fail quietly inside SQLite.
        if (m_index != m_columns)
            throw std::runtime_error("an insert bound the wrong number of values");
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            m_db.fail();
        // Reset makes the statement usable for the next row. Old bindings stay, but each row binds
        // every position again from index 1.
        sqlite3_reset(m_statement);
        m_index = 0;
    }

private:
    Database& m_db;
    sqlite3_stmt* m_statement = nullptr;
    int m_columns = 0;
    int m_index = 0;
};

// ---- Money helpers ----

Money baht(double value, double step = 0.25)
{
    // Rounds to the nearest multiple of step, but never below one step: 12.37 gives 49.48 steps,
    // which rounds to 49 and gives 12.25, while 0.1 rounds to 0 and is raised to 0.25.
    const double rounded = std::max(step, std::round(value / step) * step);
    return Money::fromDouble(rounded);
}

// A percentage is kept as a Money of that many whole units, so 5 % is Money 5.
Money percent(int value)
{
    return Money::fromUnits(value);
}

// ---- The shop ----

struct Product {
    QByteArray code, name, unit, brand, group, mix, typePrice, cutStock;
    Money buy, taxRate, opening, reorder;
    PriceLevels levels;
    std::array<Money, 3> mixPrices;
    bool lots = false;
    bool weighed = false;
    int firstReceipt = 0;  // its goods-received lines: receipts[firstReceipt .. +receiptCount)
    int receiptCount = 0;
    // Sum of the quantities sold on lines of this product when it has no lots. receivedQuantity
    // shares it over the product's deliveries.
    Money soldWithoutLot;
    // Every quantity sold, with lots or without; it sizes the product's last delivery.
    Money soldInAll;
};

struct Receipt {
    int product = 0;
    int day = 0;
    QByteArray lot;  // empty for products without lots
    Money sold;      // sold of this lot, for products with lots
};

struct Customer {
    QByteArray code, name, card, birth, group, credit;
    Money discount;
};

struct Party {
    QByteArray code, name;
};

// Quantity thresholds, passed to unitPriceForLine with the product's five price levels and also
// stored as each product's scale1 to scale5.
const Thresholds kShopThresholds {
    Money::fromUnits(1), Money::fromUnits(10), Money::fromUnits(20), Money::fromUnits(50), Money::fromUnits(100)};
const QString kTypeVat = u"1"_s;  // prices include VAT

// Day, month and year with slashes, for example 05/03/2024; bills and due dates use this form.
QByteArray dateText(QDate date)
{
    return date.toString(u"dd/MM/yyyy"_s).toUtf8();
}

// Seconds after midnight as a clock time: 25200 gives 07:00:00.
QByteArray timeText(int seconds)
{
    return QTime(0, 0).addSecs(seconds).toString(u"HH:mm:ss"_s).toUtf8();
}

// A series head plus a six-digit running number: ("BILL1", 42) gives BILL1000042.
QByteArray number(const char* head, int running)
{
    return QByteArray(head) + QByteArray::number(running).rightJustified(6, '0');
}

// EAN-13: twelve digits and their check digit.
QByteArray ean13(const QByteArray& twelve)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (twelve[i] - '0') * (i % 2 == 0 ? 1 : 3);
    // The outer % 10 turns a needed 10 into 0: a sum of 60 gives check digit 0 and a sum of 57
    // gives 3.
    return twelve + QByteArray::number((10 - sum % 10) % 10);
}

class ShopGenerator {
public:
    // The initializers run in the order the fields are declared, which puts m_firstDay before
    // m_days and m_days before m_vatFromDay. Reordering those fields would break them. The range
    // covers three years ending on lastDay inclusive, and VAT bills start two fifths of the way
    // in: 1096 days gives day 438.
    ShopGenerator(Database& db, ShopSize size, QDate lastDay, quint64 seed)
        : m_db(db),
          m_counts(shopCounts(size)),
          m_random(seed),
          m_firstDay(lastDay.addYears(-3).addDays(1)),
          m_days(int(m_firstDay.daysTo(lastDay)) + 1),
          m_vatFromDay(m_days * 2 / 5)
    {
    }

    // The order is required. Products pick from the mix groups. Receipts must be planned before
    // sales so that sales can add their quantities to each lot. Deliveries are written after sales
    // because their sizes come from those sums. The default lots and the counters need everything
    // before them.
    void run()
    {
        makeStaffAndSuppliers();
        makeMixGroups();
        makeProducts();
        makeCustomers();
        planReceipts();
        makeSales();
        makeGoodsReceived();
        finishProducts();
        finishSettings();
    }

private:
    QDate dayDate(int day) const { return m_firstDay.addDays(day); }
    // Before this day documents use the kinds without VAT (bill 1, delivery 3), and from it on the
    // kinds with VAT (2 and 4).
    bool isVatDay(int day) const { return day >= m_vatFromDay; }

    // Writes staff rows with codes from 002 upward and suppliers S0001 upward, keeping both in
    // memory for cashiers, clerks and delivery senders.
    void makeStaffAndSuppliers()
    {
        Insert staff(m_db, "sale",
            {"sale_no", "sale_name", "sale_com", "sale_add1", "sale_add2", "sale_add3", "sale_add4", "sale_zip",
                "sale_tel", "sale_email", "salary", "div_no", "sale_rem"});
        for (int i = 0; i < m_counts.staff; ++i) {
            const Party person {QByteArray::number(i + 2).rightJustified(3, '0'), personName()};
            staff << person.code << person.name << 0.0 << ""
                  << ""
                  << ""
                  << ""
                  << ""
                  << ""
                  << "" << 12000.0 << "001"
                  << "";
            staff.run();
            m_staff.push_back(person);
        }
        Insert supply(m_db, "supply",
            {"cust_no", "cust_flag", "cust_head", "cust_name", "cust_card", "cust_birth", "cust_attn", "cust_add1",
                "cust_add2", "cust_add3", "cust_add4", "cust_add5", "cust_zip", "cust_tel", "cust_fax", "cust_email",
                "cust_cre", "cust_disc", "cust_group", "cust_rem"});
        for (int i = 0; i < m_counts.suppliers; ++i) {
            const QString business = m_random.pick(words::businessWords());
            const Party supplier {"S" + QByteArray::number(i + 1).rightJustified(4, '0'),
                (u"บริษัท "_s + business + u" "_s + QString::number(i + 1) + u" จำกัด"_s).toUtf8()};
            const auto [province, zip] = province_();
            // The 20 values follow the supply column list one to one; run() throws if a value is
            // added or dropped.
            supply << supplier.code << ""
                   << "" << supplier.name << taxId() << ""
                   << "สนง.ใหญ่" << address1() << m_random.pick(words::districts()) << "" << province << "" << zip
                   << landline() << ""
                   << ""
                   << "30 ว." << 0.0 << ""
                   << "";
            supply.run();
            m_suppliers.push_back(supplier);
        }
    }

    void makeMixGroups()
    {
        Insert mix(m_db, "scale_mix",
            {"pro_mix", "pro_qty1", "pro_price1", "pro_qty2", "pro_price2", "pro_qty3", "pro_price3", "pro_qty4",
                "pro_price4", "pro_qty5", "pro_price5", "attrib"});
        for (int i = 0; i < m_counts.mixGroups; ++i) {
            const QByteArray code = "M" + QByteArray::number(i + 1).rightJustified(4, '0');
            // The first tier is 2 to 6 pieces, and the next tiers are twice and four times that,
            // so 3 gives 3, 6 and 12. Prices stay 0.
            const int first = 2 + m_random.below(5);
            mix << code << double(first) << 0.0 << double(first * 2) << 0.0 << double(first * 4) << 0.0 << 0.0 << 0.0
                << 0.0 << 0.0 << (u"คละ "_s + QString::number(first) + u" ชิ้นขึ้นไป"_s);
            mix.run();
            m_mixGroups.push_back(code);
        }
    }

    void makeProducts()
    {
        Insert insert(m_db, "product",
            {"pro_no", "pro_name", "attrib", "pro_brand", "pro_group", "how_no", "pro_type", "pro_function",
                "pro_search", "pro_bprice", "pro_sprice", "pro_rprice", "earn", "fine", "f_vat", "warn_term",
                "pro_total", "pro_unit", "pro_pack", "pro_rorder", "last_buy", "last_sale", "inven_no", "inv_no", "fp",
                "pro_sp2", "pro_sp3", "pro_sp4", "pro_sp5", "cut_stock", "tax_rate", "lot_default", "scale1", "scale2",
                "scale3", "scale4", "scale5", "pro_mix", "scale1_mix", "scale2_mix", "scale3_mix", "scale4_mix",
                "scale5_mix", "price1_mix", "price2_mix", "price3_mix", "price4_mix", "price5_mix", "type_price"});
        const QList<words::ProductKind>& kinds = words::productKinds();
        m_products.reserve(m_counts.products);
        for (int i = 0; i < m_counts.products; ++i) {
            const words::ProductKind& kind = m_random.pick(kinds);
            Product p = product(kind, i);
            // Values follow the product column list in order. pro_sprice gets level 0, and pro_sp2
            // to pro_sp5 get levels 1 to 4 further on.
            insert << p.code << p.name << "" << p.brand << p.group << ""
                   << ""
                   << "0"
                   << "" << p.buy << p.levels[0] << 0.0 << 0.0 << 0.0 << ""
                   << "" << p.opening << p.unit << "" << p.reorder << ""
                   << "" << (u"ชั้น "_s + QString::number(1 + m_random.below(8))) << ""
                   << "" << p.levels[1] << p.levels[2] << p.levels[3] << p.levels[4] << p.cutStock << p.taxRate << "";
            // These are the scale1 to scale5 columns, the same for every product.
            for (Money scale : kShopThresholds)
                insert << scale;
            // Five zero scale mix quantities, then three mix prices and two zeros for price1_mix
            // to price5_mix, then type_price.
            insert << p.mix << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << p.mixPrices[0] << p.mixPrices[1] << p.mixPrices[2]
                   << 0.0 << 0.0 << p.typePrice;
            insert.run();
            m_products.push_back(std::move(p));
        }
        // Popularity: a few products sell far more than most (about 75 % of
        // the lines are of a fifth of the products), spread over all codes.
        std::vector<int> order(m_products.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        // A Fisher-Yates shuffle gives each product a random rank, so popularity does not follow
        // code order.
        for (size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[m_random.below(int(i))]);
        m_popularity.assign(m_products.size(), 0.0);
        // The weight falls with rank as (rank + 10)^-0.9: rank 0 weighs about 0.126 and rank 90
        // about 0.016, eight times less. The +10 keeps the top few from taking almost everything.
        for (size_t rank = 0; rank < order.size(); ++rank)
            m_popularity[order[rank]] = std::pow(double(rank) + 10.0, -0.9);
    }

    Product product(const words::ProductKind& kind, int index)
    {
        Product p;
        // Weighed and non-stock items get an in-store code starting with 20; others get a code
        // starting with 885.
        const bool storeCode = kind.weighed || !kind.stockItem;
        // Each index owns its own block of 37 numbers, so two products never get the same digits.
        // Index 2 with offset 5 gives 100000079, so the code becomes 885100000079 plus its check
        // digit.
        const QByteArray digits = QByteArray::number(qint64(100000000) + qint64(index) * 37 + m_random.below(37));
        p.code = ean13(storeCode ? "20" + digits.rightJustified(10, '0') : "885" + digits);
        QStringList parts {
            kind.name, m_random.pick(words::brands()), m_random.pick(kind.variants), m_random.pick(kind.sizes)};
        // Kinds without a variant or size give empty strings, and removing them keeps the name
        // free of double spaces.
        parts.removeAll(QString());
        QString name = parts.join(u' ');
        if (!kind.weighed && kind.stockItem && m_random.chance(0.1))
            name += u" แพ็ค "_s + QString::number(3 * (1 + m_random.below(4)));
        // The 50-character cut is made on characters before the conversion to UTF-8, so no
        // character is split.
        p.name = name.left(50).toUtf8();
        p.unit = kind.unit.toUtf8();
        // The brand is taken as the second remaining part, after the kind name.
        p.brand = parts.size() > 1 ? parts[1].toUtf8() : QByteArray();
        p.group = kind.group.toUtf8();
        p.buy = baht(m_random.between(kind.minPrice, kind.maxPrice));
        // A markup of 12 % to 45 %, rounded to 0.25, and never less than the cost plus 0.25, so
        // every sale price is above cost.
        const Money sale = std::max(baht(p.buy.toDouble() * m_random.between(1.12, 1.45)), p.buy + baht(0.25));
        p.levels[0] = sale;
        // Each level is 2 % more off the sale price and never above the level before: a sale price
        // of 100 gives 100, 98, 96, 94 and 92.
        for (int level = 1; level < 5; ++level)
            p.levels[level] = std::min(p.levels[level - 1], baht(sale.toDouble() * (1.0 - 0.02 * level)));
        p.taxRate = kind.vatExempt ? Money() : Money::fromUnits(7);
        p.typePrice = m_random.chance(0.05) ? "1" : "0";
        p.cutStock = kind.stockItem ? "1" : "0";
        p.lots = kind.lots;
        p.weighed = kind.weighed;
        // A quarter of the products get an opening stock of 5 to 60; the rest get zero.
        p.opening = m_random.chance(0.25) ? Money::fromUnits(5 + m_random.below(56)) : Money();
        p.reorder = Money::fromUnits(5 + m_random.below(46));
        // Only counted, non-weighed goods join a promotion group, about 4 % of them, with mix
        // prices of 95 %, 92 % and 90 % of the sale price.
        if (kind.stockItem && !kind.weighed && !m_mixGroups.empty() && m_random.chance(0.04)) {
            p.mix = m_mixGroups[m_random.below(int(m_mixGroups.size()))];
            p.mixPrices = {baht(sale.toDouble() * 0.95), baht(sale.toDouble() * 0.92), baht(sale.toDouble() * 0.9)};
        }
        return p;
    }

    void makeCustomers()
    {
        Insert insert(m_db, "customer",
            {"cust_no", "cust_flag", "cust_head", "cust_name", "cust_card", "cust_birth", "cust_attn", "cust_add1",
                "cust_add2", "cust_add3", "cust_add4", "cust_add5", "cust_zip", "cust_tel", "cust_fax", "cust_email",
                "cust_cre", "cust_disc", "cust_group", "cust_favorite"});
        // Repeated entries weight the pick: A is 6 of 11 draws, and 8 of 11 customers get no
        // discount.
        static const QList<QByteArray> grades {"A", "A", "A", "A", "A", "A", "B", "B", "C", "D", "E"};
        static const QList<int> discounts {0, 0, 0, 0, 0, 0, 0, 0, 3, 5, 10};
        m_customers.reserve(m_counts.customers);
        std::vector<double> weights;
        for (int i = 0; i < m_counts.customers; ++i) {
            // About one customer in ten is a business: it gets a shop name, no birth date and a
            // credit term.
            const bool business = m_random.chance(0.1);
            Customer c;
            c.code = "C" + QByteArray::number(i + 1).rightJustified(5, '0');
            c.name = business ? (u"ร้าน"_s + m_random.pick(words::businessWords())).toUtf8() : personName();
            c.card = taxId();
            c.birth = business
                          ? QByteArray()
                          : dateText(QDate(1950 + m_random.below(50), 1 + m_random.below(12), 1 + m_random.below(28)));
            c.group = m_random.pick(grades);
            c.discount = percent(m_random.pick(discounts));
            c.credit = business ? (m_random.chance(0.5) ? "30 ว." : "1 ด.") : "สด";
            // Mobile numbers, each customer's own: the running number is
            // spread over eight digits by a multiplier prime to 10^8.
            const QByteArray mobile =
                "0" + QByteArray::number(6 + m_random.below(4))
                + QByteArray::number((qint64(i) * 7919 + 12345) % 100000000).rightJustified(8, '0');
            const QByteArray telephone = m_random.chance(0.9) ? mobile : QByteArray();
            const auto [province, zip] = province_();
            insert << c.code << ""
                   << "" << c.name << c.card << c.birth << "สนง.ใหญ่" << address1() << m_random.pick(words::districts())
                   << "" << province << "" << zip << telephone << ""
                   << "" << c.credit << c.discount << c.group << "";
            insert.run();
            m_customers.push_back(std::move(c));
            // The weights repeat every 997 customers: i = 0 weighs about 0.46 and i = 996 about
            // 0.008, so a few regulars come back often.
            weights.push_back(std::pow(double(i % 997) + 3.0, -0.7));
        }
        // Built once all customers exist; makeSales uses it to choose who buys.
        m_customerPick = std::make_unique<WeightedPick>(weights);
    }

    // How many goods-received lines each product gets and on which days:
    // popular products are received more often; the first delivery is in
    // the first weeks, so that sales have stock from the start.
    void planReceipts()
    {
        std::vector<double> share(m_products.size(), 0.0);
        double total = 0;
        for (size_t i = 0; i < m_products.size(); ++i) {
            // Only stock items get deliveries. The square root flattens popularity, so deliveries
            // are spread more evenly than sales.
            if (m_products[i].cutStock == "1")
                total += share[i] = std::sqrt(m_popularity[i]);
        }
        std::vector<int> counts(m_products.size(), 0);
        int assigned = 0;
        // Each stock item gets its floored share and at least one line, so the sum can be above or
        // below the target.
        for (size_t i = 0; i < m_products.size(); ++i) {
            if (share[i] > 0)
                assigned += counts[i] = std::max(1, int(std::floor(share[i] / total * m_counts.receivedLines)));
        }
        // Zero shares are never picked, so extra or removed lines only go to stock items.
        const WeightedPick pick(share);
        while (assigned < m_counts.receivedLines) {
            ++counts[pick(m_random)];
            ++assigned;
        }
        // A product is only lowered while it has more than one line, so every stock item keeps a
        // delivery.
        while (assigned > m_counts.receivedLines) {
            const int i = pick(m_random);
            if (counts[i] > 1) {
                --counts[i];
                --assigned;
            }
        }
        m_receipts.reserve(m_counts.receivedLines);
        for (size_t i = 0; i < m_products.size(); ++i) {
            Product& p = m_products[i];
            p.firstReceipt = int(m_receipts.size());
            p.receiptCount = counts[i];
            std::vector<int> days;
            // The first delivery falls in the first twentieth of the range, for example within 54
            // days of a 1096-day range.
            days.push_back(m_random.below(std::max(1, m_days / 20)));
            for (int k = 1; k < counts[i]; ++k)
                days.push_back(m_random.below(m_days));
            // Sorting makes each product's receipts rise by day, which the binary search in
            // lotOnDay needs. Receipts sit one product after another, so firstReceipt and
            // receiptCount mark a block.
            std::sort(days.begin(), days.end());
            for (int k = 0; k < counts[i]; ++k) {
                Receipt r;
                r.product = int(i);
                r.day = days[k];
                // The lot code is L, the delivery date as yyMMdd, a dash and the delivery's
                // two-digit place in the product's list.
                if (p.lots)
                    r.lot = "L" + dayDate(days[k]).toString(u"yyMMdd"_s).toLatin1() + "-"
                            + QByteArray::number(k + 1).rightJustified(2, '0');
                m_receipts.push_back(r);
            }
        }
    }

    // The lot a sale takes: the product's default lot at the time, that of
    // the last delivery on or before the day.
    Receipt* lotOnDay(const Product& p, int day)
    {
        Receipt* first = &m_receipts[p.firstReceipt];
        Receipt* last = first + p.receiptCount;
        // upper_bound finds the first delivery after the day. For days {3, 40, 200}, a sale on day
        // 100 lands at 200, so the 40 delivery is taken.
        Receipt* after = std::upper_bound(first, last, day, [](int d, const Receipt& r) { return d < r.day; });
        // A sale before any delivery takes the first lot. The pointer stays valid because
        // m_receipts does not grow after planReceipts.
        return after == first ? first : after - 1;
    }

    Money saleQuantity(const Product& p)
    {
        if (p.weighed)
            return Money::fromRaw((2 + m_random.below(48)) * 500);  // 0.1 to 2.45 kg, to the gram
        const double roll = m_random.unit();
        // Counted goods: 72 % of lines are single items, 20 % are 2 or 3, and the last 8 % are 4
        // to 24.
        if (roll < 0.72)
            return Money::fromUnits(1);
        // Goods costing more than 30 never take the bulk case; they fall back to 2 or 3.
        if (roll < 0.92 || p.buy > Money::fromUnits(30))
            return Money::fromUnits(2 + m_random.below(2));
        return Money::fromUnits(4 + m_random.below(21));  // cheap goods by the dozen
    }

    std::vector<int> billsPerDay()
    {
        // Busier at weekends and as the years go by.
        std::vector<double> weight(m_days);
        double sum = 0;
        for (int d = 0; d < m_days; ++d) {
            const int weekday = dayDate(d).dayOfWeek();
            // dayOfWeek 6 and 7 are Saturday and Sunday. The trend rises from 0.8 on the first day
            // to almost 1.2 on the last.
            sum += weight[d] = (weekday >= 6 ? 1.3 : 1.0) * (0.8 + 0.4 * d / m_days);
        }
        std::vector<int> bills(m_days);
        int assigned = 0;
        // Floors each day's share, which leaves a few bills unassigned.
        for (int d = 0; d < m_days; ++d)
            assigned += bills[d] = int(weight[d] / sum * m_counts.bills);
        // Leftover bills go to every seventh day from day 0, wrapping around, so the total matches
        // the count exactly.
        for (int d = 0; assigned < m_counts.bills; d = (d + 7) % m_days, ++assigned)
            ++bills[d];
        return bills;
    }

    std::vector<int> linesPerBill()
    {
        std::vector<int> lines(m_counts.bills);
        qint64 total = 0;
        for (int& n : lines) {
            // Box-Muller turns two uniform draws into a standard normal value. 1 - unit() lies in
            // (0, 1], so the log never gets zero.
            const double gaussian =
                std::sqrt(-2.0 * std::log(1.0 - m_random.unit())) * std::cos(2.0 * std::numbers::pi * m_random.unit());
            // A log-normal count with a median of 7 lines and a spread factor of 0.8, clamped to 1
            // to 60.
            n = std::clamp(int(std::lround(std::exp(std::log(7.0) + 0.8 * gaussian))), 1, 60);
            total += n;
        }
        // Moves single bills up or down one line at a time, within 1 to 60, until the sum equals
        // the sale line count.
        while (total != m_counts.saleLines) {
            int& n = lines[m_random.below(m_counts.bills)];
            if (total < m_counts.saleLines && n < 60) {
                ++n;
                ++total;
            } else if (total > m_counts.saleLines && n > 1) {
                --n;
                --total;
            }
        }
        return lines;
    }

    struct SaleLine {
        const Product* product;
        QByteArray lot;
        Money quantity, unitPrice, discount;
        LineAmounts amounts;
    };

    void makeSales()
    {
        Insert header(m_db, "invoice",
            {"inv_no", "of_no", "ret_no", "ref_bill", "p_bill", "inv_type", "inv_date", "inv_time", "warn_date",
                "ret_date", "cust_no", "cust_name", "cust_card", "cust_birth", "sale_no", "sale_name", "ref_order",
                "tax_rate", "total", "tax", "sum_total", "due_date", "get_bill", "fg_bill", "get_money", "fg_money",
                "money_ok", "fg_ok", "cust_cre", "cust_disc", "earn", "discount", "fp", "fg_end", "fg_bye", "cash",
                "mon_type", "mon_val"});
        Insert line(m_db, "invoice1",
            {"inv_no", "of_no", "inv_date", "inv_time", "cust_no", "pro_no", "pro_name", "pro_mix", "attrib", "attrib2",
                "pro_qty", "pro_unit", "unit_price", "earn", "warn_date", "discount", "v_status", "price", "s_price",
                "fg_bill", "p_bill", "tax_rate", "tax", "total", "cut_stock", "stk_post"});
        // Sales choose products by popularity; deliveries use the square-root shares planned
        // earlier.
        const WeightedPick productPick(m_popularity);
        const std::vector<int> perDay = billsPerDay();
        const std::vector<int> perBill = linesPerBill();
        // Cash customers share one code and group, with no discount; 65 % of bills go to them.
        const Customer walkIn {"0", "ลูกค้าทั่วไป", "", "", "", "สด", Money()};
        int bill = 0;
        for (int day = 0; day < m_days; ++day) {
            const int kind = isVatDay(day) ? 2 : 1;
            const TaxMode mode {kind, kTypeVat};
            const QByteArray date = dateText(dayDate(day));
            std::vector<int> times(perDay[day]);
            for (int& t : times)
                t = 7 * 3600 + m_random.below(14 * 3600);
            // Sorting the times makes bill numbers rise with the clock within each day.
            std::sort(times.begin(), times.end());
            for (int t : times) {
                const Customer& customer = m_random.chance(0.65) ? walkIn : m_customers[(*m_customerPick)(m_random)];
                const Party& cashier = m_staff[m_random.below(int(m_staff.size()))];
                // Each bill kind has its own running series; the counter ends as the last number
                // used, which finishSettings stores.
                const QByteArray billNumber = number(kind == 1 ? "BILL1" : "BILL2", ++m_lastBill[kind - 1]);
                std::vector<SaleLine> lines;
                QList<TotalsLine> totalsLines;
                // The bill index runs across all days. perDay sums to the bill count, so it stays
                // inside perBill.
                for (int n = 0; n < perBill[bill]; ++n) {
                    Product& p = m_products[productPick(m_random)];
                    SaleLine l {&p, {}, saleQuantity(p), {}, customer.discount, {}};
                    p.soldInAll += l.quantity;
                    // Lot products add the line to the lot current on that day; others add to the
                    // product total. Deliveries are later sized from these sums.
                    if (p.lots) {
                        Receipt* receipt = lotOnDay(p, day);
                        l.lot = receipt->lot;
                        receipt->sold += l.quantity;
                    } else {
                        p.soldWithoutLot += l.quantity;
                    }
                    // The unit price comes from the product's price type, its levels, the
                    // thresholds, the quantity and the customer's group. The line amounts and bill
                    // totals come from the shared pricing routines.
                    l.unitPrice = unitPriceForLine(QString::fromLatin1(p.typePrice), p.levels, kShopThresholds,
                        l.quantity, QString::fromLatin1(customer.group));
                    l.amounts = saleLineAmounts(l.unitPrice, l.quantity, l.discount, p.taxRate, mode);
                    totalsLines.append({l.quantity, l.unitPrice, l.discount, p.taxRate});
                    lines.push_back(std::move(l));
                }
                ++bill;
                const BillTotals totals = billTotals(totalsLines, mode, Money());
                const QByteArray time = timeText(t);
                const QString due =
                    DocumentDueDateForTerm(QString::fromLatin1(date), QString::fromUtf8(customer.credit));
                // The p_bill text is 0, then characters 8-9 and 3-4 of the due date (the two-digit
                // year and month in dd/MM/yyyy form), then the bill kind and the customer code.
                header << billNumber << "000"
                       << ""
                       << ""
                       << (u"0"_s + due.mid(8, 2) + due.mid(3, 2)).toUtf8() + QByteArray::number(kind) + customer.code
                       << QByteArray::number(kind) << date << time << ""
                       << "" << customer.code << customer.name << customer.card << customer.birth << cashier.code
                       << cashier.name << "" << 7.0 << totals.total << totals.tax << totals.sumTotal << due << "" << 0
                       << "" << 0 << "" << 1 << customer.credit << customer.discount << 0.0 << totals.discount << ""
                       << ""
                       << "" << cashReceived(totals.sumTotal) << "0" << totals.sumTotal;
                header.run();
                for (const SaleLine& l : lines) {
                    const Product& p = *l.product;
                    // s_price carries the product's cost, and stk_post is 1.0 for sale lines,
                    // where delivery lines use 2.0.
                    line << billNumber << "000" << date << time << customer.code << p.code << p.name << p.mix << l.lot
                         << "" << l.quantity << p.unit << l.unitPrice << 0.0 << "" << l.discount << kTypeVat
                         << l.amounts.price << p.buy << 0 << "" << p.taxRate << l.amounts.tax << l.amounts.total
                         << p.cutStock << 1.0;
                    line.run();
                }
            }
        }
    }

    // The money the customer handed over: the amount, or the next note up.
    Money cashReceived(Money amount)
    {
        static const QList<int> notes {20, 50, 100, 500, 1000};
        // Three bills in ten are paid exactly; the rest with the smallest note that covers the
        // amount.
        if (m_random.chance(0.3))
            return amount;
        for (int note : notes) {
            const Money value = Money::fromUnits(note);
            if (value >= amount)
                return value;
        }
        // Above 1000 the next whole thousand is used: 1234.50 gives 1234 / 1000 + 1 = 2, so 2000.
        return Money::fromUnits((amount.wholeUnits() / 1000 + 1) * 1000);
    }

    // What a delivery brings: what its lot (or its share of the product)
    // sold, and some more, in whole packs; the last one also fills the shelf
    // for the months to come.
    Money receivedQuantity(const Product& p, const Receipt& r, bool last)
    {
        // Without lots, the product's sales are split evenly over its deliveries; receiptCount is
        // at least 1 for any product that has receipts.
        const Money sold = p.lots ? r.sold : p.soldWithoutLot / Money::fromUnits(p.receiptCount);
        const double wanted = sold.toDouble() * m_random.between(1.05, 1.3) + (last ? p.soldInAll.toDouble() / 8 : 0.0);
        // Weighed goods come in 5-unit lots, goods costing over 150 singly, and the rest in packs
        // of 6, 12 or 24.
        const int pack = p.weighed ? 5 : p.buy > Money::fromUnits(150) ? 1 : (6 << m_random.below(3));
        // Rounds up to whole packs, at least one: 20 sold times 1.2 is 24, which makes 2 packs of
        // 12. A last delivery with 400 sold in all adds 50, so 74 becomes 7 packs, 84.
        const qint64 packs = std::max<qint64>(1, qint64(std::ceil(wanted / pack)));
        return Money::fromUnits(packs * pack);
    }

    void makeGoodsReceived()
    {
        Insert header(m_db, "order0",
            {"inv_no", "of_no", "ret_no", "ref_bill", "p_bill", "inv_type", "inv_date", "inv_time", "warn_date",
                "ret_date", "cust_no", "cust_name", "cust_card", "cust_birth", "sale_no", "sale_name", "ref_order",
                "tax_rate", "total", "tax", "sum_total", "due_date", "get_bill", "fg_bill", "get_money", "fg_money",
                "money_ok", "fg_ok", "cust_cre", "cust_disc", "earn", "discount", "fp", "fg_end", "fg_bye"});
        Insert line(m_db, "order1",
            {"inv_no", "of_no", "inv_date", "inv_time", "cust_no", "pro_no", "pro_name", "pro_mix", "attrib", "attrib2",
                "pro_qty", "pro_unit", "unit_price", "type_price", "pro_sprice", "pro_sp2", "pro_sp3", "pro_sp4",
                "pro_sp5", "earn", "warn_date", "exp_date", "discount", "v_status", "price", "s_price", "fg_bill",
                "p_bill", "tax_rate", "tax", "total", "cut_stock", "stk_post"});
        // Deliveries in date order, a few products of one supplier per document.
        std::vector<int> order(m_receipts.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        // The stable sort keeps same-day receipts in product order, so a fixed seed gives the same
        // documents.
        std::stable_sort(
            order.begin(), order.end(), [&](int a, int b) { return m_receipts[a].day < m_receipts[b].day; });
        size_t next = 0;
        while (next < order.size()) {
            const int day = m_receipts[order[next]].day;
            // Tries 5 to 20 receipts for the document, then shrinks the end until it is inside the
            // list and the last receipt shares the first one's day. For example, three receipts on
            // day 10 followed by day 11 give a document of three.
            size_t end = next + 5 + m_random.below(16);
            while (end > next + 1 && (end > order.size() || m_receipts[order[end - 1]].day != day))
                --end;
            writeDelivery(header, line, order, next, end);
            next = end;
        }
    }

    void writeDelivery(Insert& header, Insert& line, const std::vector<int>& order, size_t from, size_t to)
    {
        const int day = m_receipts[order[from]].day;
        // Delivery kinds 3 and 4 have separate running series, like bills 1 and 2.
        const int kind = isVatDay(day) ? 4 : 3;
        const TaxMode mode {kind, kTypeVat};
        const QByteArray documentNumber = number(kind == 3 ? "RECV3" : "RECV4", ++m_lastDelivery[kind - 3]);
        const QByteArray date = dateText(dayDate(day));
        const QByteArray time = timeText(8 * 3600 + m_random.below(9 * 3600));
        const Party& supplier = m_suppliers[m_random.below(int(m_suppliers.size()))];
        const Party& clerk = m_staff[m_random.below(int(m_staff.size()))];
        QList<TotalsLine> totalsLines;
        struct Written {
            const Product* product;
            const Receipt* receipt;
            Money quantity, unitPrice, discount;
            LineAmounts amounts;
        };
        std::vector<Written> written;
        for (size_t k = from; k < to; ++k) {
            const Receipt& r = m_receipts[order[k]];
            const Product& p = m_products[r.product];
            // order[k] is a receipt index, and the product's last receipt is the one at the end of
            // its block.
            const bool lastDelivery = order[k] == p.firstReceipt + p.receiptCount - 1;
            // The product's purchase price is that of its last delivery.
            const Money unitPrice = lastDelivery ? p.buy : baht(p.buy.toDouble() * m_random.between(0.95, 1.05));
            // One line in ten gets a 2 % or 5 % discount.
            const Money discount = m_random.chance(0.1) ? percent(m_random.chance(0.5) ? 2 : 5) : Money();
            const Money quantity = receivedQuantity(p, r, lastDelivery);
            // Written keeps pointers into m_products and m_receipts; neither vector changes size
            // while the lines are written.
            written.push_back({&p, &r, quantity, unitPrice, discount,
                saleLineAmounts(unitPrice, quantity, discount, p.taxRate, mode)});
            totalsLines.append({quantity, unitPrice, discount, p.taxRate});
        }
        const BillTotals totals = billTotals(totalsLines, mode, Money());
        // Every delivery uses the same 30-day term for its due date.
        const QByteArray due = DocumentDueDateForTerm(QString::fromLatin1(date), u"30 ว."_s).toUtf8();
        header << documentNumber << "000"
               << ""
               << ""
               << "" << QByteArray::number(kind) << date << time << ""
               << "" << supplier.code << supplier.name << ""
               << "" << clerk.code << clerk.name << ("IV" + QByteArray::number(100000 + m_random.below(900000))) << 7.0
               << totals.total << totals.tax << totals.sumTotal << due << "" << 0 << "" << 0 << "" << 1 << "30 ว."
               << 0.0 << 0.0 << 0.0 << ""
               << ""
               << "";
        header.run();
        for (const Written& w : written) {
            const Product& p = *w.product;
            // Lots get an expiry date 180 to 719 days after the delivery; other products leave it
            // empty.
            const QByteArray expiry =
                p.lots ? dateText(dayDate(w.receipt->day).addDays(180 + m_random.below(540))) : QByteArray();
            line << documentNumber << "000" << date << time << supplier.code << p.code << p.name << p.mix
                 << w.receipt->lot << "" << w.quantity << p.unit << w.unitPrice << p.typePrice << p.levels[0]
                 << p.levels[1] << p.levels[2] << p.levels[3] << p.levels[4] << 0.0 << "" << expiry << w.discount
                 << kTypeVat << w.amounts.price << w.unitPrice << 0 << "" << p.taxRate << w.amounts.tax
                 << w.amounts.total << p.cutStock << 2.0;
            line.run();
        }
    }

    // The default lot of a product with lots is that of its last delivery.
    void finishProducts()
    {
        // One statement is prepared and bound again for each product with lots.
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(
                m_db.handle(), "update product set lot_default = ? where pro_no = ?", -1, &statement, nullptr)
            != SQLITE_OK)
            m_db.fail();
        for (const Product& p : m_products) {
            // Products without lots, or with no deliveries, keep lot_default empty.
            if (!p.lots || p.receiptCount == 0)
                continue;
            const QByteArray& lot = m_receipts[p.firstReceipt + p.receiptCount - 1].lot;
            sqlite3_bind_text(statement, 1, lot.constData(), int(lot.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 2, p.code.constData(), int(p.code.size()), SQLITE_TRANSIENT);
            const int rc = sqlite3_step(statement);
            sqlite3_reset(statement);
            if (rc != SQLITE_DONE) {
                // The statement is finalized before fail() throws, so it is not left open.
                sqlite3_finalize(statement);
                m_db.fail();
            }
        }
        sqlite3_finalize(statement);
    }

    // The shop works under VAT with prices including it, uses its promotion
    // groups, and each counter holds the last number of its series.
    void finishSettings()
    {
        // An unused series stores an empty text; a used one stores its last number in quotes, for
        // example 'BILL1000042'.
        auto last = [](const char* head, int running) {
            return running == 0 ? QByteArray("''") : "'" + number(head, running) + "'";
        };
        m_db.exec("update velmsys set of_name = 'ร้านมั่งมีศรีสุข มินิมาร์ท', of_add1 = '99 ถ.มิตรภาพ ต.ในเมือง', "
                  "of_add2 = 'อ.เมือง จ.ขอนแก่น 40000', of_tel = '043-123456', of_taxid = '0405561000123', "
                  "have_vat = '1', type_vat = '1', auto_mix = '1'");
        // The counters are written into the single que row with que_id 1, one per bill and
        // delivery series.
        m_db.exec("update que set que_inv_n = " + last("BILL1", m_lastBill[0]) + ", que_inv_v = "
                  + last("BILL2", m_lastBill[1]) + ", que_ord_n = " + last("RECV3", m_lastDelivery[0])
                  + ", que_ord_v = " + last("RECV4", m_lastDelivery[1]) + " where que_id = 1");
    }

    // ---- Names and numbers ----

    QByteArray personName()
    {
        // Title and first name are joined without a space, then a space and the last name.
        return (m_random.pick(words::titles()) + m_random.pick(words::firstNames()) + u" "_s
                + m_random.pick(words::lastNames()))
            .toUtf8();
    }

    std::pair<QByteArray, QByteArray> province_()
    {
        const QStringList parts = m_random.pick(words::provinces()).split(u'|');
        // Each province entry holds a name and a zip prefix separated by |; the zip is that prefix
        // plus three random digits.
        return {parts[0].toUtf8(), (parts[1] + QString::number(m_random.below(1000)).rightJustified(3, u'0')).toUtf8()};
    }

    QByteArray address1()
    {
        return (QString::number(1 + m_random.below(300)) + u" "_s + m_random.pick(words::roads())).toUtf8();
    }

    QByteArray taxId()
    {
        // Thirteen digits: the first is 1 to 8 and the rest are random, with no check digit.
        QByteArray id = QByteArray::number(1 + m_random.below(8));
        while (id.size() < 13)
            id += char('0' + m_random.below(10));
        return id;
    }

    QByteArray landline()
    {
        // A 0, one digit from 2 to 8 and seven more digits, nine in all.
        return "0" + QByteArray::number(2 + m_random.below(7)) + QByteArray::number(1000000 + m_random.below(9000000));
    }

    Database& m_db;
    ShopCounts m_counts;
    Random m_random;
    QDate m_firstDay;
    // Number of days in the range, lastDay included.
    int m_days;
    int m_vatFromDay;

    std::vector<Party> m_staff;
    std::vector<Party> m_suppliers;
    std::vector<QByteArray> m_mixGroups;
    std::vector<Product> m_products;
    // Popularity weight for each product, in the same order as m_products.
    std::vector<double> m_popularity;
    std::vector<Customer> m_customers;
    std::unique_ptr<WeightedPick> m_customerPick;
    // Every planned delivery line, grouped by product and rising by day within each product.
    std::vector<Receipt> m_receipts;
    // Last running numbers of the BILL1 and BILL2 series; zero means no bill of that kind was
    // written.
    std::array<int, 2> m_lastBill {0, 0};
    // Last running numbers of the RECV3 and RECV4 series.
    std::array<int, 2> m_lastDelivery {0, 0};
};

}  // namespace

// Only the exact lower-case names are accepted; anything else, "Small" included, gives no value.
std::optional<ShopSize> shopSizeFromName(const QString& name)
{
    if (name == u"small"_s)
        return ShopSize::Small;
    if (name == u"large"_s)
        return ShopSize::Large;
    return std::nullopt;
}

ShopCounts shopCounts(ShopSize size)
{
    if (size == ShopSize::Large)
        return {100000, 50000, 300, 8, 300, 400000, 2000000, 200000};
    // Any size other than Large gets the small counts.
    return {1000, 500, 30, 4, 10, 4000, 20000, 2000};
}

QString generateShop(const QString& databasePath, ShopSize size, QDate lastDay, quint64 seed)
{
    try {
        // The file must already exist, since Database opens it without creating it.
        Database db(databasePath);
        // The file is new: nothing is lost if the run stops, so the bulk
        // insert skips the syncs and keeps its journal in memory.
        db.exec("pragma synchronous = off");
        db.exec("pragma journal_mode = memory");
        // A negative cache size is in KiB, here 256 MiB.
        db.exec("pragma cache_size = -262144");
        db.exec("pragma temp_store = memory");
        // The whole fill is one transaction. If anything throws, no commit is reached and closing
        // the connection rolls the work back.
        db.exec("begin");
        ShopGenerator(db, size, lastDay, seed).run();
        db.exec("commit");
        // Gathers index statistics for the freshly filled tables after the commit.
        db.exec("analyze");
        // Puts the journal back in the file, so later use of the database is not in memory.
        db.exec("pragma journal_mode = delete");
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

}  // namespace korvel
