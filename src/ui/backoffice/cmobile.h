#pragma once

#include "core/pos/sale_pricing.h"
#include "ui/backoffice/document_window.h"
#include "ui/backoffice/print_context.h"
#include "ui/backoffice/product_search_row.h"

#include <memory>

class QListWidget;

namespace korvel {

class ProductListModel;

// The sales-document screen (kind 1, delivery notes, or 2, tax invoices under
// VAT): the document window with the customer's grade, a deposit and the net
// payable, the grand total in words, and the sale line panel whose unit price
// is the applicable level of the lot's received prices.
class Tmobile : public DocumentWindow {
    Q_OBJECT
public:
    // What adds a product set to the document shown (the set picker); the
    // screen re-reads its lines and totals afterwards.
    using SetPicker = std::function<void(Tmobile&)>;

    explicit Tmobile(DocumentPickers pickers = defaultPickers(), SetPicker setPicker = defaultSetPicker(),
        QWidget* parent = nullptr);
    ~Tmobile() override;

    static DocumentPickers defaultPickers();
    static SetPicker defaultSetPicker();

    // What the set picker reads from the screen and asks of it.
    int documentKindInForce() const { return rules().kind; }
    QString documentNumber() const { return shownNumber(); }
    QString customerCode() const { return party().code; }
    void setEntryMode(Mode mode) { setLineMode(mode); }
    void recomputeTotals() { reloadShown(); }
    void rereadLines() { reloadShown(); }

    // Line panel commands.
    void findProduct();
    void confirmLine();
    void closePanel();
    void toggleLotList();
    void chooseLot();
    void toggleOldPrices();
    void addProductSet();
    void print(DocumentType type);

protected:
    QWidget* createLinePanel() override;
    void addHeaderExtras(QGridLayout* grid, int row) override;
    void addTotalsExtras(QVBoxLayout* totals) override;
    void addLineCommands(QVBoxLayout* commands) override;
    void addPrintCommands(QHBoxLayout* toolbar) override;
    QList<Caption> screenCaptions() const override;
    QString windowCaption() const override;
    void openLinePanel(const std::optional<QSqlRecord>& line) override;
    void closeLinePanel() override;
    void fillHeaderInput(HeaderInput& input) const override;
    void showHeaderExtras(const std::optional<DocumentHeader>& header) override;
    void showTotalsExtras(const DocumentTotals& totals) override;
    void startHeaderExtras() override;
    void setPrintEnabled(bool enabled) override;
    void partyChosen(const DocumentParty& party) override;
    void headerModeChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PanelProduct {
        QString pro_no, pro_name, pro_unit, cut_stock, type_price, pro_mix, lot_default;
        Money taxRate, buyPrice;
    };
    void clearPanel();
    bool loadProduct(const QString& code);
    void repriceLine();
    void showBalance();
    void moneyBoxLeft(QLineEdit* box);
    void showTypedTotals();

    SetPicker m_setPicker;
    std::unique_ptr<ProductListModel> m_products;
    std::optional<PanelProduct> m_product;
    std::optional<qint64> m_editAuto;
    Money m_editQuantity;
    bool m_lotPicked = false;
    Thresholds m_thresholds {};

    QLabel* m_grade = nullptr;
    QLabel* m_time = nullptr;
    QLineEdit* m_deposit = nullptr;
    QLabel* m_netPayable = nullptr;
    QLabel* m_words = nullptr;
    QPushButton* m_deliveryButton = nullptr;
    QPushButton* m_receiptButton = nullptr;
    QPushButton* m_setButton = nullptr;
    QPushButton* m_addSetButton = nullptr;

    ProductSearchRow m_search;
    QLabel* m_stockMark = nullptr;
    QLabel* m_balance = nullptr;
    QLineEdit* m_lotBox = nullptr;
    QLineEdit* m_detailBox = nullptr;
    QLineEdit* m_buyPriceBox = nullptr;
    QLineEdit* m_qtyBox = nullptr;
    QLineEdit* m_unitPriceBox = nullptr;
    QLineEdit* m_discountBox = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_pictureName = nullptr;
    QPushButton* m_confirmButton = nullptr;
    QPushButton* m_lotListButton = nullptr;
    QListWidget* m_lots = nullptr;
    QListWidget* m_oldPrices = nullptr;
};

const QList<Caption>& mobileCaptions();

}  // namespace korvel
