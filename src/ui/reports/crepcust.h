#pragma once

#include "ui/reports/register_report.h"

namespace korvel {

// The register of customers and members: the rows of customer.
class Trepcust : public RegisterReport {
    Q_OBJECT
public:
    explicit Trepcust(QWidget* parent = nullptr);
    static RegisterTexts texts();
};

// The columns the customer and supplier registers share from the group on,
// and their printed columns (code and name headings given).
QList<GridColumn> partyAddressColumns();
QList<ListColumn> partyPrintColumns(const Tr& codeHeading, const Tr& nameHeading);

}  // namespace korvel
