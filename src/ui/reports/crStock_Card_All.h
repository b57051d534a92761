#pragma once

#include "core/reports/stock_card.h"
#include "ui/reports/report_screen.h"

class QComboBox;
class QDateEdit;
class QLabel;

namespace korvel {

// The stock card of one product between two dates: the balance brought
// forward, each movement with the quantity in or out and the balance after
// it, and the balance at the end.
class TrStock_Card_All : public ReportScreen {
    Q_OBJECT
public:
    explicit TrStock_Card_All(QWidget* parent = nullptr);

    QComboBox* productField() const { return m_product; }
    QDateEdit* fromField() const { return m_from; }
    QDateEdit* toField() const { return m_to; }
    QLabel* broughtForwardLabel() const { return m_broughtForward; }
    QLabel* endBalanceLabel() const { return m_endBalance; }
    QPushButton* viewButton() const { return m_viewButton; }
    ReportLayout printLayout() const override;

protected:
    std::optional<ReportQuery> criteriaQuery() override;
    QString csvPath() const override;
    void afterRun() override;

private:
    QComboBox* m_product = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QLabel* m_broughtForward = nullptr;
    QLabel* m_endBalance = nullptr;
    QPushButton* m_viewButton = nullptr;
    Money m_forward;
};

}  // namespace korvel
