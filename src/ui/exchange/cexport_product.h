#pragma once

#include "core/exchange/product_register.h"
#include "ui/reports/report_screen.h"

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace korvel {

// The product register: the products found with their stock, the
// goods-received lines of the current product with the stock of each lot, a
// printed list, and the two export files (every product column; code and
// name for a barcode-label program).
class Texport_product : public ReportScreen {
    Q_OBJECT
public:
    explicit Texport_product(QWidget* parent = nullptr);
    ~Texport_product() override;

    static const QList<Caption>& captions();

    ProductSearch search() const;
    ProductOrder order() const;
    QLineEdit* searchField() const { return m_searchField; }
    QPushButton* barcodeButton() const { return m_barcodeButton; }
    QTableView* lotGrid() const { return m_lotGrid; }
    ReportRows& lots() { return *m_lots; }

    ReportLayout printLayout() const override;
    // Writes the barcode file from the products of the current criteria.
    void exportBarcodes();

protected:
    std::optional<ReportQuery> criteriaQuery() override;
    QString csvPath() const override;
    void firstActivation() override;
    void afterRun() override;

private:
    void createCriteria();
    void createLotGrid();
    void showLotsOf(int row);

    QButtonGroup* m_searchItems = nullptr;
    QButtonGroup* m_orderItems = nullptr;
    QLineEdit* m_searchField = nullptr;
    QPushButton* m_barcodeButton = nullptr;
    QTableView* m_lotGrid = nullptr;
    std::unique_ptr<ReportRows> m_lots;
    std::unique_ptr<ReportRows> m_barcodes;
};

}  // namespace korvel
