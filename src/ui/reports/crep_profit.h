#pragma once

#include "core/reports/profit.h"
#include "ui/reports/report_screen.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace korvel {

// The gross profit of every sold line of a period: its purchase cost, its
// sale value before VAT and the difference, and the total difference.
class Trep_profit : public ReportScreen {
    Q_OBJECT
public:
    explicit Trep_profit(QWidget* parent = nullptr);

    QDateEdit* fromField() const { return m_from; }
    QDateEdit* toField() const { return m_to; }
    QLineEdit* productField() const { return m_product; }
    QLineEdit* lotField() const { return m_lot; }
    QLabel* totalLabel() const { return m_total; }
    ReportLayout printLayout() const override;

protected:
    std::optional<ReportQuery> criteriaQuery() override;
    QString csvPath() const override;
    void afterRun() override;

private:
    void copyRowToCriteria(const QModelIndex& index);

    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QComboBox* m_branch = nullptr;
    QButtonGroup* m_productItems = nullptr;
    QButtonGroup* m_lotItems = nullptr;
    QButtonGroup* m_orderItems = nullptr;
    QLineEdit* m_product = nullptr;
    QLineEdit* m_lot = nullptr;
    QLabel* m_total = nullptr;
};

}  // namespace korvel
