/*
 * Reads customers, suppliers and staff by code from tables customer, supply and sale, one row
 * each. Every look-up binds the trimmed text as :value. It then copies the columns of its select
 * list into the struct in the same order, so the list and the reads must change together. textAt
 * and moneyAt convert one column each. readCustomer serves both customer look-ups, each with its
 * own where clause.
 */
#include "core/registry/parties.h"

#include "core/app/common_routines.h"
#include "core/db/connection.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

QString textAt(const QSqlQuery& query, int column)
{
    const QString value = query.value(column).toString();
    // A NULL column gives a null QString, and it is returned as empty text instead.
    return value.isNull() ? u""_s : value;
}

Money moneyAt(const QSqlQuery& query, int column)
{
    return Money::fromVariant(query.value(column));
}

// readCustomer reads the columns in exactly this order, so a column that is added or moved here
// must be matched there.
const QString kCustomerColumns = u"cust_no, cust_name, cust_group, cust_attn, cust_card, cust_birth, cust_cre, "
                                 u"cust_disc, cust_add1, cust_add2, cust_add4, cust_zip, cust_tel, cust_fax, "
                                 u"cust_email, cust_favorite"_s;

// Only the first matching row is used. The where clause is spliced into the SQL and must use the
// :value placeholder.
std::optional<Customer> readCustomer(Db& db, const QString& where, const QString& value)
{
    QSqlQuery query =
        db.select(u"select "_s + kCustomerColumns + u" from customer where "_s + where, {{u":value"_s, value}});
    if (!query.next())
        return std::nullopt;
    Customer c;
    int i = 0;
    c.cust_no = textAt(query, i++);
    c.cust_name = textAt(query, i++);
    c.cust_group = textAt(query, i++);
    c.cust_attn = textAt(query, i++);
    c.cust_card = textAt(query, i++);
    c.cust_birth = textAt(query, i++);
    c.cust_cre = textAt(query, i++);
    c.cust_disc = moneyAt(query, i++);
    c.cust_add1 = textAt(query, i++);
    c.cust_add2 = textAt(query, i++);
    c.cust_add4 = textAt(query, i++);
    c.cust_zip = textAt(query, i++);
    c.cust_tel = textAt(query, i++);
    c.cust_fax = textAt(query, i++);
    c.cust_email = textAt(query, i++);
    c.cust_favorite = textAt(query, i++);
    // finish releases the result set before the row is returned.
    query.finish();
    return c;
}

}  // namespace

// The stored credit text is mapped by the shared routine CreditTermPosition.
int Supplier::creditPosition() const
{
    return CreditTermPosition(cust_cre);
}

std::optional<Customer> findCustomer(Db& db, const QString& code)
{
    return readCustomer(db, u"cust_no = :value"_s, code.trimmed());
}

std::optional<Customer> findCustomerByCodeOrTel(Db& db, const QString& text)
{
    const QString value = text.trimmed();
    // Length decides the column: "C0012" (5 characters) is looked up as cust_no and "0812345678"
    // (10) as cust_tel. Exactly eight characters still counts as a code.
    if (value.size() > 8)
        return readCustomer(db, u"cust_tel = :value"_s, value);
    return readCustomer(db, u"cust_no = :value"_s, value);
}

std::optional<Supplier> findSupplier(Db& db, const QString& code)
{
    QSqlQuery query = db.select(u"select cust_no, cust_name, cust_attn, cust_card, cust_add1, cust_add2, cust_add4, "
                                u"cust_zip, cust_tel, cust_fax, cust_cre, cust_disc, cust_group "
                                u"from supply where cust_no = :value"_s,
        {{u":value"_s, code.trimmed()}});
    if (!query.next())
        return std::nullopt;
    Supplier s;
    int i = 0;
    // The supply columns come in their own order, unlike customer's, with cust_cre and cust_disc
    // near the end.
    s.cust_no = textAt(query, i++);
    s.cust_name = textAt(query, i++);
    s.cust_attn = textAt(query, i++);
    s.cust_card = textAt(query, i++);
    s.cust_add1 = textAt(query, i++);
    s.cust_add2 = textAt(query, i++);
    s.cust_add4 = textAt(query, i++);
    s.cust_zip = textAt(query, i++);
    s.cust_tel = textAt(query, i++);
    s.cust_fax = textAt(query, i++);
    s.cust_cre = textAt(query, i++);
    s.cust_disc = moneyAt(query, i++);
    s.cust_group = textAt(query, i++);
    query.finish();
    return s;
}

std::optional<StaffMember> findStaffMember(Db& db, const QString& code)
{
    QSqlQuery query = db.select(u"select sale_no, sale_name, sale_add1, sale_add2, sale_add4, sale_zip, sale_tel, "
                                u"div_no, salary, sale_com from sale where sale_no = :value"_s,
        {{u":value"_s, code.trimmed()}});
    if (!query.next())
        return std::nullopt;
    StaffMember m;
    int i = 0;
    m.sale_no = textAt(query, i++);
    m.sale_name = textAt(query, i++);
    m.sale_add1 = textAt(query, i++);
    m.sale_add2 = textAt(query, i++);
    m.sale_add4 = textAt(query, i++);
    m.sale_zip = textAt(query, i++);
    m.sale_tel = textAt(query, i++);
    m.div_no = textAt(query, i++);
    m.salary = moneyAt(query, i++);
    m.sale_com = moneyAt(query, i++);
    query.finish();
    return m;
}

}  // namespace korvel
