#pragma once

#include "core/reports/product_analyses.h"
#include "ui/reports/report_screen.h"

class QButtonGroup;

namespace korvel {

// The products with their stock beside their reorder point: every product,
// or only those at or below it; each run opens the print preview at once.
class TPoint : public ReportScreen {
    Q_OBJECT
public:
    explicit TPoint(QWidget* parent = nullptr);

    QPushButton* reorderButton() const { return m_reorderButton; }
    // Runs over every product or only those at their reorder point, then previews.
    void runList(bool atReorderPointOnly);
    ReportLayout printLayout() const override;

protected:
    std::optional<ReportQuery> criteriaQuery() override;
    QString csvPath() const override;

private:
    QButtonGroup* m_orderItems = nullptr;
    QPushButton* m_reorderButton = nullptr;
    bool m_atReorderPointOnly = false;
};

}  // namespace korvel
