#pragma once

#include "ui/registry/registry_form.h"

namespace korvel {

// The customers and members registry (customer). Picker flag "1": the sales
// document takes the customer shown at closing.
class TRef_Cust_Sql : public RegistryForm {
    Q_OBJECT
public:
    explicit TRef_Cust_Sql(QWidget* parent = nullptr);
    static RegistryScreen screenOf();
};

// The suppliers registry (supply). Picker flag "1": the purchase document.
class TRef_Supply_Sql : public RegistryForm {
    Q_OBJECT
public:
    explicit TRef_Supply_Sql(QWidget* parent = nullptr);
    static RegistryScreen screenOf();
};

// The staff registry (sale). Picker flag "1": the purchase document; "2":
// the sales document.
class TRef_Sale_Sql : public RegistryForm {
    Q_OBJECT
public:
    explicit TRef_Sale_Sql(QWidget* parent = nullptr);
    static RegistryScreen screenOf();
};

}  // namespace korvel
