#pragma once

#include "core/reports/product_analyses.h"
#include "ui/reports/report_screen.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace korvel {

// The received lots whose expiry date has come by a date, with what is left
// of each, of one branch or all.
class Texpire_product : public ReportScreen {
    Q_OBJECT
public:
    explicit Texpire_product(QWidget* parent = nullptr);

    QDateEdit* untilField() const { return m_until; }
    QLineEdit* searchField() const { return m_searchField; }
    ReportLayout printLayout() const override;

protected:
    std::optional<ReportQuery> criteriaQuery() override;
    QString csvPath() const override;

private:
    QDateEdit* m_until = nullptr;
    QComboBox* m_branch = nullptr;
    QButtonGroup* m_searchItems = nullptr;
    QButtonGroup* m_orderItems = nullptr;
    QLineEdit* m_searchField = nullptr;
};

}  // namespace korvel
