#pragma once

#include "core/app/money.h"

#include <QString>

#include <optional>

// The parties the documents name: customers and members (customer),
// suppliers (supply) and staff (sale), as the registries keep them.
namespace korvel {

class Db;

struct Customer {
    QString cust_no, cust_name, cust_group, cust_attn, cust_card, cust_birth, cust_cre;
    Money cust_disc;  // percent, 0 to 100
    QString cust_add1, cust_add2, cust_add4, cust_zip, cust_tel, cust_fax;
    QString cust_email, cust_favorite;
};

struct Supplier {
    QString cust_no, cust_name, cust_attn, cust_card;
    QString cust_add1, cust_add2, cust_add4, cust_zip, cust_tel, cust_fax;
    QString cust_cre;
    Money cust_disc;  // percent, 0 or more
    QString cust_group;
    // The credit term's position in the credit list (0 to 24), -1 when the
    // stored text is no known term.
    int creditPosition() const;
};

struct StaffMember {
    QString sale_no, sale_name, sale_add1, sale_add2, sale_add4, sale_zip, sale_tel, div_no;
    Money salary;
    Money sale_com;  // commission percent
};

// Look-ups by code: the code is trimmed and bound; nullopt when no row has it
// (or the read failed, which is reported).
std::optional<Customer> findCustomer(Db& db, const QString& code);
std::optional<Supplier> findSupplier(Db& db, const QString& code);
std::optional<StaffMember> findStaffMember(Db& db, const QString& code);

// The till's customer field: a customer by code, or by telephone when the
// trimmed text is longer than eight characters (a scanned member card or a
// typed phone number).
std::optional<Customer> findCustomerByCodeOrTel(Db& db, const QString& text);

}  // namespace korvel
