#pragma once

#include "core/reports/purchase_sale_history.h"
#include "ui/reports/report_screen.h"

class QComboBox;
class QDateEdit;

namespace korvel {

class HistoryTotalsBar;

// Every purchase line (goods received) or every sale line of a period, of
// one branch or all, with its lot or serial number and its detail text, and
// the five totals; the menu command chooses purchases or sales. Two printed
// layouts: the list, and the list with the lot or serial number and the
// detail text under each line.
class Trbuy_sale_lod_sn : public ReportScreen {
    Q_OBJECT
public:
    explicit Trbuy_sale_lod_sn(LotListingMode mode, QWidget* parent = nullptr);

    LotListingMode mode() const { return m_mode; }
    QDateEdit* fromField() const { return m_from; }
    QDateEdit* toField() const { return m_to; }
    QComboBox* branchField() const { return m_branch; }
    const HistoryTotals& totals() const;
    // Layout 1, the list.
    ReportLayout printLayout() const override;
    // Layout 2, with the lot or serial number and the detail text.
    ReportLayout serialLayout() const;

protected:
    std::optional<ReportQuery> criteriaQuery() override;
    QString csvPath() const override;
    QStringList csvColumns() const override { return lotListingCsvColumns(); }
    DataRow printHeader() const override;
    void afterRun() override;

private:
    ReportLayout layout(bool withSerials) const;
    void toggleColumn(const QString& column);

    LotListingMode m_mode;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QComboBox* m_branch = nullptr;
    QPushButton* m_serialReportButton = nullptr;
    HistoryTotalsBar* m_totals = nullptr;
    LotListingCriteria m_criteria;  // those of the last run
};

}  // namespace korvel
