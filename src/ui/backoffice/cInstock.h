#pragma once

#include "ui/backoffice/document_window.h"
#include "ui/backoffice/product_search_row.h"

#include <array>
#include <memory>

class QListWidget;

namespace korvel {

class ProductListModel;

// The goods-received screen (kind 3, or 4 under VAT): the document window with
// the purchase line panel (product, lot and second description, expiry,
// warranty, quantity, unit, purchase price, discount and the five sale prices
// a receipt gives the product) and the goods-received print.
class Tinstock : public DocumentWindow {
    Q_OBJECT
public:
    explicit Tinstock(DocumentPickers pickers = defaultPickers(), QWidget* parent = nullptr);
    ~Tinstock() override;

    // The supplier and staff registry screens opened as pickers.
    static DocumentPickers defaultPickers();

    // Line panel commands.
    void findProduct();
    void confirmLine();
    void closePanel();
    void toggleOldPrices();
    void toggleLotList();
    void printDocument();

protected:
    QWidget* createLinePanel() override;
    void addPrintCommands(QHBoxLayout* toolbar) override;
    QList<Caption> screenCaptions() const override;
    QString windowCaption() const override;
    void openLinePanel(const std::optional<QSqlRecord>& line) override;
    void closeLinePanel() override;
    void setPrintEnabled(bool enabled) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The product the panel holds; nullopt for a free-text line.
    struct PanelProduct {
        QString pro_no, pro_name, pro_unit, cut_stock, type_price, warn_term, pro_mix;
        Money taxRate;
    };
    void clearPanel();
    bool loadProduct(const QString& code);
    void showProduct(const PanelProduct& product);
    void setStockMark(bool focusEntered);
    void setSalePriceCaptions(const QString& typePrice);
    void showBalance();
    void salePriceLeft(int level);
    void moveFocusOn(QObject* from);

    std::unique_ptr<ProductListModel> m_products;
    std::optional<PanelProduct> m_product;
    bool m_freeText = false;
    std::optional<qint64> m_editAuto;
    QString m_firstSalePrice;  // sale price 1 when the box was entered
    std::array<Money, 5> m_thresholds {};

    QPushButton* m_printButton = nullptr;
    ProductSearchRow m_search;
    QLabel* m_stockMark = nullptr;
    QLabel* m_balance = nullptr;
    QLineEdit* m_lotBox = nullptr;
    QLineEdit* m_detailBox = nullptr;
    QLineEdit* m_expiryBox = nullptr;
    QComboBox* m_warrantyList = nullptr;
    QLineEdit* m_qtyBox = nullptr;
    QLineEdit* m_unitBox = nullptr;
    QLineEdit* m_priceBox = nullptr;
    QLineEdit* m_discountBox = nullptr;
    std::array<QLineEdit*, 5> m_salePrices {};
    std::array<QLabel*, 5> m_salePriceLabels {};
    QPushButton* m_confirmButton = nullptr;
    QPushButton* m_oldPriceButton = nullptr;
    QPushButton* m_lotListButton = nullptr;
    QWidget* m_oldPricePanel = nullptr;
    QListWidget* m_oldPrices = nullptr;
    QListWidget* m_lots = nullptr;
};

const QList<Caption>& instockCaptions();

}  // namespace korvel
