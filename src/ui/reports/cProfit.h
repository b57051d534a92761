#pragma once

#include "core/reports/profit.h"
#include "ui/app/captions.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace korvel {

class Db;

// What the shop sold and bought in a period, of one branch or all, and the
// difference.
class Tprofit : public QWidget {
    Q_OBJECT
public:
    explicit Tprofit(QWidget* parent = nullptr);
    ~Tprofit() override;

    static const QList<Caption>& captions();
    QDateEdit* fromField() const { return m_from; }
    QDateEdit* toField() const { return m_to; }
    QComboBox* branchField() const { return m_branch; }
    QLabel* salesLabel() const { return m_sales; }
    QLabel* purchasesLabel() const { return m_purchases; }
    QLabel* balanceLabel() const { return m_balance; }

    // Adds up the period; false when the period was refused or a statement failed.
    bool process();

private:
    std::unique_ptr<Db> m_db;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QComboBox* m_branch = nullptr;
    QPushButton* m_processButton = nullptr;
    QLabel* m_sales = nullptr;
    QLabel* m_purchases = nullptr;
    QLabel* m_balance = nullptr;
};

}  // namespace korvel
