#pragma once

#include "core/reports/purchase_sale_history.h"
#include "ui/reports/report_screen.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace korvel {

class HistoryTotalsBar;

// The sale lines between two points of time, of one branch or all, of one
// salesperson or customer (by code or the beginning of the name) or all, in
// one of seven orders, with the five totals.
class Trbuy_sale_name : public ReportScreen {
    Q_OBJECT
public:
    explicit Trbuy_sale_name(QWidget* parent = nullptr);

    QDateEdit* fromField() const { return m_from; }
    QDateEdit* toField() const { return m_to; }
    QLineEdit* fromTimeField() const { return m_fromTime; }
    QLineEdit* toTimeField() const { return m_toTime; }
    QComboBox* branchField() const { return m_branch; }
    QLineEdit* searchField() const { return m_searchField; }
    const HistoryTotals& totals() const;
    ReportLayout printLayout() const override;

protected:
    std::optional<ReportQuery> criteriaQuery() override;
    QString csvPath() const override;
    QStringList csvColumns() const override { return salesListingCsvColumns(); }
    DataRow printHeader() const override;
    void firstActivation() override;
    void afterRun() override;

private:
    void showPartyCaptions();
    void chooseSearch(int item);
    void copyRowToSearch(const QModelIndex& index);
    SalesParty party() const;

    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QLineEdit* m_fromTime = nullptr;
    QLineEdit* m_toTime = nullptr;
    QComboBox* m_branch = nullptr;
    QButtonGroup* m_partyItems = nullptr;
    QButtonGroup* m_searchItems = nullptr;
    QButtonGroup* m_orderItems = nullptr;
    QLabel* m_searchLabel = nullptr;
    QLineEdit* m_searchField = nullptr;
    HistoryTotalsBar* m_totals = nullptr;
    SalesListingCriteria m_criteria;  // those of the last run
};

}  // namespace korvel
