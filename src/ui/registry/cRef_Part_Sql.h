#pragma once

#include "core/pos/sale_pricing.h"
#include "core/registry/product_rules.h"
#include "ui/registry/barcode_labels.h"
#include "ui/registry/registry_form.h"

#include <QImage>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QStandardItemModel;
class QTableView;

namespace korvel {

// The product registry (product): the product page with its prices, level
// captions, lots, stock figures, usage instructions and picture; the search,
// usage-instruction, barcode-label and picture pages.
//
// Stock-counted products get their prices from goods received: while the
// stock digit is "1" the purchase price and the five sale prices are shown
// from the received lines and cannot be typed, and a save keeps the stored
// prices the page could not read from a line.
class TRef_Part_Sql : public RegistryForm {
    Q_OBJECT
public:
    explicit TRef_Part_Sql(QWidget* parent = nullptr);
    ~TRef_Part_Sql() override;

    static RegistryScreen screenOf();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    void recordShown(const std::optional<Record>& record) override;
    void editingChanged(bool editing) override;
    void addStarted(bool copy) override;
    void editStarted() override;
    void completeRecord(Record& record) const override;
    RegistryOutcome saveTyped(const Record& record, const std::optional<QString>& originalKey) override;
    void recordSaved(const QString& key, const std::optional<QString>& originalKey) override;
    void editingDropped() override;
    void digitChanged(const QString& column) override;
    bool enterPressed(const QString& column) override;

private:
    void createSidePanel();
    void createHowPage();
    void createBarcodePage();
    void createPicturePage();
    void configureProductWidgets();

    void showPrices(const ShownPrices& prices);
    void showLevelCaptions();
    void showLotCaption(const QString& lot);
    void showStock(const QString& proNo, const QString& lot);
    void clearStock();
    void showHow(const QString& howNo);
    void fillLots(const QStringList& lots, const QString& chosen);
    void updatePriceAccess();
    void updateProductCommands();
    void lotChosen();

    void addCopy();
    void openHowPage();
    void howRowClicked(int row);
    void openBarcodePage();
    void rowBoxToggled(int row, bool checked);
    void checkAllPositions(bool checked);
    void printBarcodes(BarcodeKind kind);
    void openPicturePage();
    void showPicturePage();
    void choosePictureFile();
    void usePicture();
    void backToProductPage();

    QLabel* m_lotCaption = nullptr;
    QComboBox* m_lots = nullptr;
    QLabel* m_stockAllCaption = nullptr;
    QLabel* m_stockAll = nullptr;
    QLabel* m_stockLotCaption = nullptr;
    QLabel* m_stockLot = nullptr;
    std::array<QLabel*, 4> m_howLines {};
    QLabel* m_picture = nullptr;
    QLabel* m_pictureName = nullptr;

    QPushButton* m_addCopyButton = nullptr;
    QPushButton* m_howButton = nullptr;
    QPushButton* m_barcodeButton = nullptr;
    QPushButton* m_otherBarcodeButton = nullptr;
    QPushButton* m_labelButton = nullptr;
    QPushButton* m_pictureButton = nullptr;

    QFrame* m_howPage = nullptr;
    QLabel* m_howProduct = nullptr;
    QTableView* m_howGrid = nullptr;
    QStandardItemModel* m_howModel = nullptr;
    QList<HowRow> m_howRows;

    QFrame* m_barcodePage = nullptr;
    std::array<QCheckBox*, kLabelPositions> m_positions {};
    std::array<QCheckBox*, kLabelRows> m_rowBoxes {};

    QFrame* m_picturePage = nullptr;
    QLabel* m_picturePreview = nullptr;
    QPushButton* m_chooseFileButton = nullptr;
    QPushButton* m_usePictureButton = nullptr;
    QImage m_chosenPicture;   // chosen on the picture page, not yet used
    QImage m_pendingPicture;  // used: written at Save

    Thresholds m_thresholds {};
    std::optional<Record> m_shown;  // the stored row shown
    Record m_carried;               // the columns the page keeps without showing
    QString m_howNo;
    ShownPrices m_shownPrices;
};

}  // namespace korvel
