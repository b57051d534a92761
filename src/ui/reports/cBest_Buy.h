#pragma once

#include "core/reports/product_analyses.h"
#include "ui/reports/report_screen.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;

namespace korvel {

// The ranking of the products most bought or best sold in a period, by
// quantity or amount, of one branch or all; the menu command chooses the mode.
class TBest_Buy : public ReportScreen {
    Q_OBJECT
public:
    explicit TBest_Buy(RankingMode mode, QWidget* parent = nullptr);

    RankingMode mode() const { return m_mode; }
    QDateEdit* fromField() const { return m_from; }
    QDateEdit* toField() const { return m_to; }
    QComboBox* branchField() const { return m_branch; }
    ReportLayout printLayout() const override;

protected:
    std::optional<ReportQuery> criteriaQuery() override;
    QString csvPath() const override;
    DataRow printHeader() const override;

private:
    RankingMode m_mode;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QComboBox* m_branch = nullptr;
    QButtonGroup* m_orderItems = nullptr;
};

}  // namespace korvel
