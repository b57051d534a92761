/*
 * The product registry screen, built on RegistryForm. screenOf describes the table, the controls
 * and the search. The constructor adds a side panel (default lot, stock figures, usage lines and
 * picture), three extra pages (usage instructions, the barcode label sheet and the picture
 * chooser) and extra commands. The methods named for form events keep the side panel and the
 * fields in step with the record shown. m_shown, m_carried and m_shownPrices hold what that record
 * brought. A picture picked on the picture page waits in m_chosenPicture and becomes
 * m_pendingPicture on Use. It is written to the data folder only in recordSaved, after the record
 * itself is saved.
 */
#include "ui/registry/cRef_Part_Sql.h"

#include "core/app/app_state.h"
#include "core/app/dialog_service.h"
#include "core/app/number_format.h"
#include "core/db/connection.h"
#include "ui/pos/product_picture.h"
#include "ui/print/report_output.h"

#include <QBitArray>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {

// The captions of the screen (cRef_Part_Sql_texts.cpp).
QList<Caption> productCaptions();

namespace {

using Kind = RegistryControl::Kind;

// The pattern for every price field, with two decimals.
const QString kPricePattern = u"########0.00"_s;
// The captions of the five price levels when prices follow the customer grade.
const QStringList kGrades {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s};

const Tr kLotNamed {u"Lot No. หรือ S/N  :  "_s, u"Lot No. or S/N  :  "_s, u"Lot No. or S/N  :  "_s};
const Tr kNoLot {u"ไม่กำหนด Lot No. หรือ S/N "_s, u"Not defined Lot No. or S/N "_s, u"ບໍ່ກຳຫນົດ Lot No. or S/N "_s};
const Tr kStockLotOf {u"Lot No. - S/N :"_s, u"Lot No. - S/N :"_s, u"Lot No. - S/N :"_s};
const Tr kNotFound = sameInAll(u"Not Found ..."_s);
const Tr kHowProduct {
    u"รหัสสินค้า  %1   ชื่อสินค้า %2"_s, u"Product No.  %1   Product Name %2"_s, u"Product No.  %1   Product Name %2"_s};
const Tr kLevelTexts {u"ระดับ %1"_s, u"Level %1"_s, u"Level %1"_s};
const Tr kPictureCode {u"รหัสสินค้านี้ ใช้ตั้งชื่อรูปสินค้าไม่ได้ (มี / \\ หรือ ..)"_s,
    u"This product code cannot name a picture (it holds / \\ or ..)"_s,
    u"This product code cannot name a picture (it holds / \\ or ..)"_s};
const Tr kPictureUnreadable {
    u"อ่านไฟล์รูปนี้ไม่ได้..."_s, u"This picture file cannot be read..."_s, u"This picture file cannot be read..."_s};
const Tr kPictureNotWritten {
    u"บันทึกรูปสินค้าไม่ได้..."_s, u"The picture could not be written..."_s, u"The picture could not be written..."_s};
const Tr kChoosePicture {u"เลือกรูปสินค้า"_s, u"Choose a picture"_s, u"Choose a picture"_s};
const QString kPictureFilter = u"Pictures (*.jpg *.jpeg *.png *.bmp)"_s;

// note is the object name of a label beside the control. For example, LabelLevel1 sits beside
// pro_sprice, and showLevelCaptions fills it.
RegistryControl line(const QString& column, const QString& valueOnAdd = {}, const QString& note = {})
{
    return RegistryControl {column, u"Label_"_s + column, Kind::Line, valueOnAdd, {}, note};
}

// A digit control starts at "0" and offers the given items.
RegistryControl digit(const QString& column, QList<Tr> items)
{
    return RegistryControl {column, u"Label_"_s + column, Kind::Digit, u"0"_s, {}, {}, std::move(items)};
}

QString formatted(Money value)
{
    return formatNumber(kPricePattern, value);
}

// The caption is picked in the screen language. With b left as a null string only %1 is filled, so
// kLevelTexts with "2" gives "Level 2". An empty but non-null b fills both markers.
QString arg(const Tr& text, const QString& a, const QString& b = {})
{
    const QString chosen = caption(text);
    return b.isNull() ? chosen.arg(a) : chosen.arg(a, b);
}

}  // namespace

RegistryScreen TRef_Part_Sql::screenOf()
{
    RegistryScreen s;
    s.objectName = u"TRef_Part_Sql"_s;
    s.table = &productTable();
    // tax_rate starts at 7. The five sale price levels, pro_sprice and pro_sp2 to pro_sp5, carry
    // the notes LabelLevel1 to LabelLevel5.
    s.controls = {line(u"pro_no"_s), line(u"pro_name"_s), line(u"pro_unit"_s), line(u"pro_group"_s),
        line(u"tax_rate"_s, u"7"_s),
        digit(u"cut_stock"_s, {Tr {u"0 = No Stock"_s, {}, {}}, Tr {u"1 = Stock"_s, {}, {}}}), line(u"pro_brand"_s),
        line(u"pro_type"_s), RegistryControl {u"pro_search"_s, u"Label_pro_search"_s, Kind::Memo},
        line(u"pro_bprice"_s, u"0"_s), line(u"pro_sprice"_s, u"0"_s, u"LabelLevel1"_s),
        line(u"pro_sp2"_s, u"0"_s, u"LabelLevel2"_s), line(u"pro_sp3"_s, u"0"_s, u"LabelLevel3"_s),
        line(u"pro_sp4"_s, u"0"_s, u"LabelLevel4"_s), line(u"pro_sp5"_s, u"0"_s, u"LabelLevel5"_s),
        line(u"pro_total"_s, u"0"_s), line(u"pro_rorder"_s, u"0"_s), line(u"inven_no"_s),
        digit(u"type_price"_s, {Tr {u"0 = ราคาตามจำนวน"_s, u"0 = pricing by unit"_s, {}},
                                   Tr {u"1 = ราคาตามเกรดลูกค้า"_s, u"1 = pricing by customer"_s, {}}})};
    s.captions = productCaptions();
    s.searchChoices = {Tr {u"รหัส"_s, u"Code"_s, {}}, Tr {u"ชื่อ"_s, u"Name"_s, {}}, Tr {u"กลุ่ม"_s, u"Group"_s, {}}};
    s.searchColumns = {u"pro_no"_s, u"pro_name"_s, u"pro_group"_s};
    s.searchFieldCaptions = {Tr {u"รหัสที่ต้องการค้นหา"_s, u"Search No ..."_s, {}},
        Tr {u"ชื่อที่ต้องการค้นหา"_s, u"Search Name ..."_s, {}}, Tr {u"กลุ่มที่ต้องการค้นหา"_s, u"Search Group ..."_s, {}}};
    s.exitCaption = Tr {u"เ&ลิก"_s, u"E&xit"_s, u"E&xit"_s};
    s.pickerExitCaption = s.exitCaption;
    // %1 and %2 take the position and the count of records.
    s.positionText = sameInAll(u"  NO. :%1/%2"_s);
    s.cancelInforms = false;
    s.cancelReturnsToShown = true;
    return s;
}

TRef_Part_Sql::TRef_Part_Sql(QWidget* parent) : RegistryForm(screenOf(), parent)
{
    // The thresholds are read once. showLevelCaptions reads m_thresholds[0] to [4], so at least
    // five must come back.
    m_thresholds = readScaleThresholds(db());
    createSidePanel();
    createHowPage();
    createBarcodePage();
    createPicturePage();
    configureProductWidgets();
    applyCaptions(this, screen().captions);
    // The digit controls' combo boxes are named "<column>_list". They must exist, because the
    // result of findChild is used unchecked.
    for (const QString& digit : {u"cut_stock_list"_s, u"type_price_list"_s})
        findChild<QComboBox*>(digit)->setMaximumWidth(220);
    resize(1240, 820);
    // The form showed the first product before this screen's widgets existed.
    setEditing(false);
    // While the form built itself, recordShown returned early because m_lots did not exist yet.
    // This call fills the side panel now that it does.
    showCurrent();
}

TRef_Part_Sql::~TRef_Part_Sql() = default;

// ---- Layout ----

void TRef_Part_Sql::createSidePanel()
{
    auto* side = new QFrame;
    side->setObjectName(u"PanelProductSide"_s);
    side->setFixedWidth(320);
    auto* layout = new QVBoxLayout(side);

    auto* lotBox = new QGroupBox(side);
    lotBox->setObjectName(u"GroupLotDefault"_s);
    auto* lotLayout = new QVBoxLayout(lotBox);
    m_lotCaption = new QLabel(lotBox);
    m_lotCaption->setObjectName(u"LabelLot"_s);
    m_lots = new QComboBox(lotBox);
    m_lots->setObjectName(u"lot_default"_s);
    lotLayout->addWidget(m_lotCaption);
    lotLayout->addWidget(m_lots);
    layout->addWidget(lotBox);

    auto* stockBox = new QGroupBox(side);
    stockBox->setObjectName(u"GroupStock"_s);
    auto* stock = new QGridLayout(stockBox);
    m_stockAllCaption = new QLabel(stockBox);
    m_stockAllCaption->setObjectName(u"LabelStockAllCaption"_s);
    m_stockAll = new QLabel(stockBox);
    m_stockAll->setObjectName(u"LabelStockAll"_s);
    m_stockLotCaption = new QLabel(stockBox);
    m_stockLotCaption->setObjectName(u"LabelStockLotCaption"_s);
    m_stockLot = new QLabel(stockBox);
    m_stockLot->setObjectName(u"LabelStockLot"_s);
    for (QLabel* figure : {m_stockAll, m_stockLot})
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stock->addWidget(m_stockAllCaption, 0, 0);
    stock->addWidget(m_stockAll, 0, 1);
    stock->addWidget(m_stockLotCaption, 1, 0);
    stock->addWidget(m_stockLot, 1, 1);
    layout->addWidget(stockBox);

    auto* howBox = new QGroupBox(side);
    howBox->setObjectName(u"GroupHow"_s);
    auto* how = new QVBoxLayout(howBox);
    for (int i = 0; i < 4; ++i) {
        m_howLines[i] = new QLabel(howBox);
        m_howLines[i]->setObjectName(u"LabelHow"_s + QString::number(i + 1));
        m_howLines[i]->setWordWrap(true);
        how->addWidget(m_howLines[i]);
    }
    layout->addWidget(howBox);

    m_picture = new QLabel(side);
    m_picture->setObjectName(u"ImagePicture"_s);
    m_picture->setFixedSize(240, 180);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::Box);
    // eventFilter turns a click on this picture into the picture page.
    m_picture->installEventFilter(this);
    m_pictureName = new QLabel(side);
    m_pictureName->setObjectName(u"LabelPictureName"_s);
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    layout->addWidget(m_pictureName, 0, Qt::AlignHCenter);
    layout->addStretch();
    addSidePanel(side);

    m_addCopyButton = addCommand(u"BitBtnAddCopy"_s);
    m_howButton = addCommand(u"BitBtnHow"_s, true);
    m_barcodeButton = addCommand(u"BitBtnBarcode"_s, true);
    m_otherBarcodeButton = addCommand(u"BitBtnBarcodeOther"_s, true);
    m_labelButton = addCommand(u"BitBtnLabel"_s, true);
    m_pictureButton = addCommand(u"BitBtnPicture"_s, true);
}

void TRef_Part_Sql::createHowPage()
{
    m_howPage = new QFrame;
    m_howPage->setObjectName(u"PanelHow"_s);
    auto* layout = new QVBoxLayout(m_howPage);
    m_howProduct = new QLabel(m_howPage);
    m_howProduct->setObjectName(u"LabelHowProduct"_s);
    m_howGrid = new QTableView(m_howPage);
    m_howGrid->setObjectName(u"GridHow"_s);
    m_howGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_howGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_howGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_howGrid->horizontalHeader()->setStretchLastSection(true);
    m_howModel = new QStandardItemModel(this);
    m_howGrid->setModel(m_howModel);
    auto* back = new QPushButton(m_howPage);
    back->setObjectName(u"BitBtnHowBack"_s);
    connect(back, &QPushButton::clicked, this, &TRef_Part_Sql::backToProductPage);
    layout->addWidget(m_howProduct);
    layout->addWidget(m_howGrid, 1);
    layout->addWidget(back, 0, Qt::AlignRight);
    addPage(m_howPage);
}

void TRef_Part_Sql::createBarcodePage()
{
    m_barcodePage = new QFrame;
    m_barcodePage->setObjectName(u"PanelBarcode"_s);
    auto* layout = new QVBoxLayout(m_barcodePage);
    auto* grid = new QGridLayout;
    for (int row = 0; row < kLabelRows; ++row) {
        auto* rowBox = new QCheckBox(m_barcodePage);
        rowBox->setObjectName(u"Row"_s + QString::number(row + 1));
        // Rows 1 to 9 get five dashes and row 10 gets four, so "Row9 -----" and "Row10 ----" have
        // the same length.
        rowBox->setText(row + 1 < 10 ? u"Row%1 -----"_s.arg(row + 1) : u"Row%1 ----"_s.arg(row + 1));
        m_rowBoxes[row] = rowBox;
        connect(rowBox, &QCheckBox::toggled, this, [this, row](bool checked) { rowBoxToggled(row + 1, checked); });
        grid->addWidget(rowBox, row, 0);
        for (int column = 0; column < kLabelColumns; ++column) {
            // Index 6 (row 2, column 3) is named "Barcode7", and positionsOfRow(2) gives 5 to 8,
            // which includes it.
            const int position = row * kLabelColumns + column;
            auto* box = new QCheckBox(m_barcodePage);
            box->setObjectName(u"Barcode"_s + QString::number(position + 1));
            box->setText(u"Barcode"_s + QString::number(position + 1));
            m_positions[position] = box;
            grid->addWidget(box, row, column + 1);
        }
    }
    layout->addLayout(grid);
    auto* commands = new QHBoxLayout;
    auto* all = new QCheckBox(m_barcodePage);
    all->setObjectName(u"CheckAll"_s);
    // CheckAll sets every row box and every position to its own state.
    connect(all, &QCheckBox::toggled, this, &TRef_Part_Sql::checkAllPositions);
    auto* ean = new QPushButton(m_barcodePage);
    ean->setObjectName(u"BitBtnEan13"_s);
    connect(ean, &QPushButton::clicked, this, [this] { printBarcodes(BarcodeKind::Ean13); });
    auto* code128 = new QPushButton(m_barcodePage);
    code128->setObjectName(u"BitBtnCode128"_s);
    connect(code128, &QPushButton::clicked, this, [this] { printBarcodes(BarcodeKind::Code128); });
    auto* back = new QPushButton(m_barcodePage);
    back->setObjectName(u"BitBtnBarcodeBack"_s);
    connect(back, &QPushButton::clicked, this, &TRef_Part_Sql::backToProductPage);
    commands->addWidget(all);
    commands->addStretch();
    commands->addWidget(ean);
    commands->addWidget(code128);
    commands->addWidget(back);
    layout->addLayout(commands);
    layout->addStretch();
    addPage(m_barcodePage);
}

void TRef_Part_Sql::createPicturePage()
{
    m_picturePage = new QFrame;
    m_picturePage->setObjectName(u"PanelPicture"_s);
    auto* layout = new QVBoxLayout(m_picturePage);
    m_picturePreview = new QLabel(m_picturePage);
    m_picturePreview->setObjectName(u"ImagePreview"_s);
    m_picturePreview->setMinimumSize(480, 360);
    m_picturePreview->setAlignment(Qt::AlignCenter);
    m_picturePreview->setFrameShape(QFrame::Box);
    auto* commands = new QHBoxLayout;
    auto* choose = new QPushButton(m_picturePage);
    choose->setObjectName(u"BitBtnChooseFile"_s);
    m_chooseFileButton = choose;
    connect(choose, &QPushButton::clicked, this, &TRef_Part_Sql::choosePictureFile);
    auto* cancel = new QPushButton(m_picturePage);
    cancel->setObjectName(u"BitBtnPictureCancel"_s);
    // Cancel drops only the picture just chosen; a picture already taken with Use stays pending.
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_chosenPicture = QImage();
        backToProductPage();
    });
    auto* use = new QPushButton(m_picturePage);
    use->setObjectName(u"BitBtnPictureUse"_s);
    m_usePictureButton = use;
    connect(use, &QPushButton::clicked, this, &TRef_Part_Sql::usePicture);
    commands->addWidget(choose);
    commands->addStretch();
    commands->addWidget(cancel);
    commands->addWidget(use);
    layout->addWidget(m_picturePreview, 1);
    layout->addLayout(commands);
    addPage(m_picturePage);
}

void TRef_Part_Sql::configureProductWidgets()
{
    connect(m_addCopyButton, &QPushButton::clicked, this, &TRef_Part_Sql::addCopy);
    connect(m_howButton, &QPushButton::clicked, this, &TRef_Part_Sql::openHowPage);
    connect(m_barcodeButton, &QPushButton::clicked, this, &TRef_Part_Sql::openBarcodePage);
    // Other barcodes and the A12 label have no output of their own yet.
    connect(m_pictureButton, &QPushButton::clicked, this, &TRef_Part_Sql::openPicturePage);
    // activated comes only from the user's choice, so fillLots refilling the box does not call
    // lotChosen.
    connect(m_lots, &QComboBox::activated, this, &TRef_Part_Sql::lotChosen);
    // The search page offers no Add, Add copy, Edit or Delete; Back gives them again.
    connect(findChild<QPushButton*>(u"BitBtnSearch"_s), &QPushButton::clicked, this, [this] {
        for (const QString& name : {u"BitBtnAdd"_s, u"BitBtnAddCopy"_s, u"BitBtnEdit"_s, u"BitBtnDelete"_s})
            findChild<QPushButton*>(name)->setEnabled(false);
    });
    connect(m_howGrid, &QTableView::clicked, this, [this](const QModelIndex& index) { howRowClicked(index.row()); });
    field(u"pro_no"_s)
        ->setToolTip(u"ถ้าเป็นรหัสที่กำหนดเอง ไม่ได้เอามาจากสินค้า ควรกำหนดเป็น 4 หลัก, 6 หลัก, 8 หลัก, หรือ 12 หลักเท่านั้น "
                     u"รหัสต้องไม่นำหน้าด้วยเลข  0  และห้ามมี อักระพิเศษ"_s);
    // The buy price and the five sale prices share the tooltip about stock-counted products and
    // are right-aligned.
    for (const QString& column : QStringList {u"pro_bprice"_s} + salePriceColumns()) {
        field(column)->setToolTip(u"สินค้าทีเลือกตัดสต๊อค (1) แก้ไขราคาซื้อ หรือราคาขายได้ที่ เมนู ซื้อ -  รับสินค้าเข้าสต๊อค เท่านั้น"_s);
        if (auto* edit = qobject_cast<QLineEdit*>(field(column)))
            edit->setAlignment(Qt::AlignRight);
    }
    for (const QString& column : {u"pro_total"_s, u"pro_rorder"_s, u"tax_rate"_s}) {
        if (auto* edit = qobject_cast<QLineEdit*>(field(column)))
            edit->setAlignment(Qt::AlignRight);
    }
}

// ---- Showing a product ----

void TRef_Part_Sql::recordShown(const std::optional<Record>& record)
{
    // m_lots serves as the sign that this screen's widgets exist.
    if (!m_lots)
        return;  // the form's first show, before this screen's widgets
    m_shown = record;
    // The no-record case gives an empty record. completeRecord puts the carried columns back on
    // save, since no control edits them.
    m_carried = record.value_or(Record());
    // Showing another record drops a picture that was not yet saved.
    m_pendingPicture = QImage();
    if (!record) {
        fillLots({}, {});
        showLotCaption({});
        clearStock();
        showHow({});
        m_shownPrices = ShownPrices();
        showLevelCaptions();
        showProductPicture(m_picture, m_pictureName, {}, caption(kNotFound));
        updateProductCommands();
        return;
    }
    const QString proNo = record->value(u"pro_no"_s);
    const QString lot = record->value(u"lot_default"_s);
    fillLots(productLots(db(), proNo), lot);
    showHow(record->value(u"how_no"_s));
    // These are the prices for the default lot. saveTyped later passes m_shownPrices to
    // keptPriceColumns.
    m_shownPrices = shownPrices(db(), *record, lot);
    showPrices(m_shownPrices);
    // Quantities are shown in Money's form. Text that is not a number shows as Money()'s text.
    for (const QString& column : {u"pro_total"_s, u"pro_rorder"_s})
        setFieldText(column, Money::fromText(record->value(column)).value_or(Money()).toText());
    showLevelCaptions();
    showLotCaption(lot);
    showStock(proNo, lot);
    showProductPicture(m_picture, m_pictureName, proNo, caption(kNotFound));
    updatePriceAccess();
    updateProductCommands();
}

void TRef_Part_Sql::showPrices(const ShownPrices& prices)
{
    setFieldText(u"pro_bprice"_s, formatted(prices.purchase));
    for (int level = 0; level < 5; ++level)
        setFieldText(salePriceColumns()[level], formatted(prices.sale[level]));
}

void TRef_Part_Sql::showLevelCaptions()
{
    // Each level's label shows either its grade letter (A to E) or "x " followed by the level's
    // quantity threshold.
    const bool byGrade = fieldText(u"type_price"_s) == u"1"_s;
    for (int level = 0; level < 5; ++level) {
        auto* note = findChild<QLabel*>(u"LabelLevel"_s + QString::number(level + 1));
        if (note)
            note->setText(byGrade ? kGrades[level] : u"x "_s + m_thresholds[level].toText());
    }
}

void TRef_Part_Sql::showLotCaption(const QString& lot)
{
    m_lotCaption->setText(lot.isEmpty() ? caption(kNoLot) : caption(kLotNamed) + lot);
    // The lot stock caption names the lot even when it is empty, unlike the default-lot caption
    // above.
    m_stockLotCaption->setText(caption(kStockLotOf) + u" "_s + lot);
}

void TRef_Part_Sql::showStock(const QString& proNo, const QString& lot)
{
    const StockFigures figures = productStockFigures(db(), proNo, lot);
    m_stockAll->setText(figures.allLots.toText());
    m_stockLot->setText(figures.defaultLot.toText());
}

void TRef_Part_Sql::clearStock()
{
    m_stockAll->clear();
    m_stockLot->clear();
}

void TRef_Part_Sql::showHow(const QString& howNo)
{
    m_howNo = howNo;
    HowRow how;
    if (!howNo.isEmpty()) {
        // A failed query or a missing how_no leaves how empty, and all four lines are cleared.
        auto query = db().trySelect(
            u"select how_no, how_type, how_to1, how_to2, how_to3, how_to4 from how where how_no = :phow_no"_s,
            {{u":phow_no"_s, howNo}});
        if (query && query->next()) {
            how = HowRow {query->value(0).toString(), query->value(1).toString(), query->value(2).toString(),
                query->value(3).toString(), query->value(4).toString(), query->value(5).toString()};
            // finish() releases the query's result once the single row has been read.
            query->finish();
        }
    }
    const bool any = !how.how_no.isEmpty();
    m_howLines[0]->setText(any ? how.how_no + u"   "_s + how.how_type + u"   "_s + how.how_to4 : QString());
    m_howLines[1]->setText(any ? arg(kLevelTexts, u"1"_s) + u" : "_s + how.how_to1 : QString());
    m_howLines[2]->setText(any ? arg(kLevelTexts, u"2"_s) + u" : "_s + how.how_to2 : QString());
    m_howLines[3]->setText(any ? arg(kLevelTexts, u"3"_s) + u" : "_s + how.how_to3 : QString());
}

void TRef_Part_Sql::fillLots(const QStringList& lots, const QString& chosen)
{
    // The blocker keeps the clear and the refill from emitting the combo box's signals.
    const QSignalBlocker blocker(m_lots);
    m_lots->clear();
    // The leading empty item stands for "no default lot". Empty lot names from the list are
    // skipped so it appears only once.
    m_lots->addItem(QString());
    for (const QString& lot : lots) {
        if (!lot.isEmpty())
            m_lots->addItem(lot);
    }
    // An empty chosen lot finds the leading blank item. A chosen "L5" that is not in the list is
    // appended at the end and selected. qMax turns any remaining -1 into 0.
    int index = m_lots->findText(chosen);
    if (index < 0 && !chosen.isEmpty()) {
        // A default lot without purchase lines is still the product's.
        m_lots->addItem(chosen);
        index = m_lots->count() - 1;
    }
    m_lots->setCurrentIndex(qMax(0, index));
}

// ---- States ----

void TRef_Part_Sql::editingChanged(bool editing)
{
    if (!m_lots)
        return;
    // The lot box and the picture button are usable only in Add or Edit.
    m_lots->setEnabled(editing);
    m_pictureButton->setEnabled(editing);
    updateProductCommands();
    updatePriceAccess();
}

void TRef_Part_Sql::updateProductCommands()
{
    const bool browsing = mode() == Mode::Normal;
    const bool shown = m_shown.has_value();
    // Add copy and the barcode page need a shown record. The other barcode and label commands only
    // need browsing.
    m_addCopyButton->setEnabled(browsing && shown);
    m_barcodeButton->setEnabled(browsing && shown);
    m_otherBarcodeButton->setEnabled(browsing);
    m_labelButton->setEnabled(browsing);
}

void TRef_Part_Sql::updatePriceAccess()
{
    // Prices can be typed only in Add or Edit, and only for a product not counted in stock
    // (cut_stock other than "1").
    const bool editing = mode() != Mode::Normal;
    const bool counted = fieldText(u"cut_stock"_s) == u"1"_s;
    for (const QString& column : QStringList {u"pro_bprice"_s} + salePriceColumns()) {
        if (auto* edit = qobject_cast<QLineEdit*>(field(column)))
            edit->setReadOnly(!editing || counted);
    }
    // The opening quantity is keyed by hand only for a product not counted in stock.
    field(u"pro_total"_s)->setEnabled(!counted);
}

void TRef_Part_Sql::digitChanged(const QString& column)
{
    if (column == u"cut_stock"_s)
        updatePriceAccess();
    else if (column == u"type_price"_s)
        showLevelCaptions();
}

// ---- Commands ----

void TRef_Part_Sql::addStarted(bool copy)
{
    // Passing nullptr returns to the product page from any extra page.
    showPage(nullptr);
    // A plain Add clears the carried columns and the usage instruction. A copy keeps both, along
    // with the picture shown.
    if (!copy) {
        m_carried = Record();
        showHow({});
    }
    // A copy is a new product: no lot of its own and no stock yet.
    fillLots({}, {});
    setFieldText(u"pro_total"_s, u"0"_s);
    showLotCaption({});
    clearStock();
    // Resetting m_shownPrices means keptPriceColumns sees no earlier prices for the new product.
    m_shownPrices = ShownPrices();
    m_pendingPicture = QImage();
    if (!copy)
        showProductPicture(m_picture, m_pictureName, {}, caption(kNotFound));
    showLevelCaptions();
    updatePriceAccess();
}

void TRef_Part_Sql::addCopy()
{
    startAdd(true);
}

void TRef_Part_Sql::editStarted()
{
    showPage(nullptr);
    // The current record is shown again before price access is set for the edit mode.
    showCurrent();
    updatePriceAccess();
}

void TRef_Part_Sql::lotChosen()
{
    // While browsing the lot box is disabled, and a lot choice changes nothing.
    if (mode() == Mode::Normal)
        return;
    const QString lot = m_lots->currentText();
    // The product is built from the shown record, with the typed pro_no and cut_stock. Sale prices
    // come from the stored record when one is shown, and from the typed fields otherwise (a new
    // product).
    Record product = m_shown.value_or(Record());
    product.insert(u"pro_no"_s, fieldText(u"pro_no"_s).trimmed());
    product.insert(u"cut_stock"_s, fieldText(u"cut_stock"_s));
    for (const QString& column : salePriceColumns())
        product.insert(column, m_shown ? m_shown->value(column) : fieldText(column));
    m_shownPrices = chosenLotPrices(db(), product, lot);
    showPrices(m_shownPrices);
    showLotCaption(lot);
}

void TRef_Part_Sql::completeRecord(Record& record) const
{
    // The lot, the usage instruction and the carried columns are added to what the controls hold.
    record.insert(u"lot_default"_s, m_lots->currentText());
    record.insert(u"how_no"_s, m_howNo);
    for (const QString& column : {u"warn_term"_s, u"pro_mix"_s, u"price1_mix"_s, u"price2_mix"_s, u"price3_mix"_s}) {
        record.insert(column, m_carried.value(column));
    }
}

RegistryOutcome TRef_Part_Sql::saveTyped(const Record& record, const std::optional<QString>& originalKey)
{
    const QString key = record.value(u"pro_no"_s).trimmed();
    // The picture's name is checked before the record is saved, so a refusal leaves nothing
    // written and points at pro_no.
    if (!m_pendingPicture.isNull() && !key.isEmpty() && !codeCanNamePicture(key))
        return RegistryOutcome {RegistryOutcome::Status::Refused, kPictureCode, u"pro_no"_s, {}};
    const QStringList kept = keptPriceColumns(originalKey.has_value(), record.value(u"cut_stock"_s), m_shownPrices);
    return saveProduct(db(), record, originalKey, kept);
}

void TRef_Part_Sql::recordSaved(const QString& key, const std::optional<QString>& originalKey)
{
    const QString folder = appState().data_folder;
    bool written = true;
    // A pending picture is written under the saved key. Otherwise, when an edit changed the key,
    // the existing picture is renamed to follow it. A failure only informs the user; the record
    // stays saved.
    if (!m_pendingPicture.isNull())
        written = saveProductPicture(folder, key, m_pendingPicture);
    else if (originalKey && *originalKey != key)
        written = renameProductPicture(folder, *originalKey, key);
    m_pendingPicture = QImage();
    if (!written)
        inform(kPictureNotWritten);
}

void TRef_Part_Sql::editingDropped()
{
    m_pendingPicture = QImage();
    m_chosenPicture = QImage();
    showPage(nullptr);
}

bool TRef_Part_Sql::enterPressed(const QString& column)
{
    // True means the Enter was handled here. Any other column returns false.
    if (column == u"pro_sprice"_s) {
        // A new product's level-1 price is the first guess of the other levels.
        const QString price = fieldText(column).trimmed();
        if (mode() == Mode::Add && !price.isEmpty()) {
            // For example, 120.00 typed as level 1 in Add fills levels 2 to 5 with 120.00; Edit
            // leaves them as they are.
            for (const QString& level : salePriceColumns().mid(1))
                setFieldText(level, price);
        }
        focusField(u"pro_sp2"_s);
        return true;
    }
    if (column == u"pro_search"_s) {
        focusField(u"pro_bprice"_s);
        return true;
    }
    if (column == u"pro_sp5"_s) {
        // A product counted in stock skips pro_total, which updatePriceAccess keeps disabled for
        // it.
        focusField(fieldText(u"cut_stock"_s) == u"0"_s ? u"pro_total"_s : u"pro_rorder"_s);
        return true;
    }
    if (column == u"pro_total"_s || column == u"pro_rorder"_s) {
        saveButton()->setFocus();
        saveButton()->click();
        return true;
    }
    return false;
}

// ---- Usage instructions ----

void TRef_Part_Sql::openHowPage()
{
    // m_howRows lets howRowClicked map a grid row back to its usage instruction. Clearing the
    // model also drops the headers, so they are set again.
    m_howRows = readHowRows(db());
    m_howModel->clear();
    m_howModel->setHorizontalHeaderLabels({u"รหัสใช้งาน"_s, u"ประเภทการใช้งาน"_s, u"วิธีใช้งาน (ระดับ 1)"_s,
        u"วิธีใช้งาน (ระดับ 2)"_s, u"วิธีใช้งาน (ระดับ 3)"_s, u"ความถี่"_s});
    for (const HowRow& how : std::as_const(m_howRows)) {
        QList<QStandardItem*> items;
        for (const QString& text : {how.how_no, how.how_type, how.how_to1, how.how_to2, how.how_to3, how.how_to4})
            items.append(new QStandardItem(text));
        m_howModel->appendRow(items);
    }
    // The heading uses the typed code and name, which may not be saved yet.
    m_howProduct->setText(arg(kHowProduct, fieldText(u"pro_no"_s), fieldText(u"pro_name"_s)));
    showPage(m_howPage);
}

void TRef_Part_Sql::howRowClicked(int row)
{
    // A click changes the product's usage instruction only in Add or Edit, and only for a row
    // inside the list.
    if (mode() == Mode::Normal || row < 0 || row >= m_howRows.size())
        return;
    showHow(m_howRows[row].how_no);
}

// ---- Barcode labels ----

void TRef_Part_Sql::openBarcodePage()
{
    if (!m_shown)
        return;
    showPage(m_barcodePage);
}

void TRef_Part_Sql::rowBoxToggled(int row, bool checked)
{
    // Positions are 1-based and m_positions is 0-based.
    for (int position : positionsOfRow(row))
        m_positions[position - 1]->setChecked(checked);
}

void TRef_Part_Sql::checkAllPositions(bool checked)
{
    // Setting a row box also sets its positions through rowBoxToggled. Setting every position
    // afterwards gives the same end state.
    for (QCheckBox* row : m_rowBoxes)
        row->setChecked(checked);
    for (QCheckBox* box : m_positions)
        box->setChecked(checked);
}

void TRef_Part_Sql::printBarcodes(BarcodeKind kind)
{
    if (!m_shown)
        return;
    // The code comes from the stored record, not from the typed field.
    const QString code = m_shown->value(u"pro_no"_s);
    if (const auto refusal = barcodeRefusal(kind, code)) {
        inform(*refusal);
        return;
    }
    const QString price =
        formatNumber(u"#,##0.00"_s, Money::fromText(m_shown->value(u"pro_sprice"_s)).value_or(Money()));
    informText(
        u"Product Code : "_s + code + u"\nProduct Name :"_s + m_shown->value(u"pro_name"_s) + u"\nPrice :"_s + price);
    // Bit i stands for position i+1, as printLabelSheet reads it.
    QBitArray positions(kLabelPositions);
    for (int i = 0; i < kLabelPositions; ++i)
        positions.setBit(i, m_positions[i]->isChecked());
    const QString labelCaption = u"ราคา "_s + price;
    reportOutput().previewSheet(u"Barcode "_s + code,
        [&](QPagedPaintDevice& device) { return printLabelSheet(device, kind, code, labelCaption, positions); });
}

// ---- Picture ----

void TRef_Part_Sql::openPicturePage()
{
    // The button opens the page only in Add or Edit. Clicking the picture opens it while browsing
    // too, with choosing and Use disabled.
    if (mode() == Mode::Normal)
        return;
    showPicturePage();
}

void TRef_Part_Sql::showPicturePage()
{
    // While browsing the page only shows the picture: a new one is taken in Add or Edit.
    const bool editing = mode() != Mode::Normal;
    m_chosenPicture = QImage();
    // The preview starts with the picture shown in the side panel.
    m_picturePreview->setPixmap(m_picture->pixmap());
    m_chooseFileButton->setEnabled(editing);
    m_usePictureButton->setEnabled(editing);
    showPage(m_picturePage);
}

void TRef_Part_Sql::choosePictureFile()
{
    const auto path = dialogs().chooseFile(caption(kChoosePicture), kPictureFilter);
    if (!path)
        return;
    const QImage picture(*path);
    if (picture.isNull()) {
        inform(kPictureUnreadable);
        return;
    }
    m_chosenPicture = fittedPicture(picture);
    m_picturePreview->setPixmap(QPixmap::fromImage(m_chosenPicture)
                                    .scaled(m_picturePreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TRef_Part_Sql::usePicture()
{
    if (!m_chosenPicture.isNull()) {
        const QString code = fieldText(u"pro_no"_s).trimmed();
        // An empty code is let through here; saveTyped checks it again once a code is typed.
        if (!code.isEmpty() && !codeCanNamePicture(code)) {
            inform(kPictureCode);
            return;
        }
        m_pendingPicture = m_chosenPicture;
        m_chosenPicture = QImage();
        m_picture->setPixmap(QPixmap::fromImage(m_pendingPicture)
                                 .scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // The name shown is the code with ".jpg".
        m_pictureName->setText(code + u".jpg"_s);
    }
    backToProductPage();
}

void TRef_Part_Sql::backToProductPage()
{
    showPage(nullptr);
}

bool TRef_Part_Sql::eventFilter(QObject* watched, QEvent* event)
{
    // A released mouse button on the picture is used up here and goes no further.
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        showPicturePage();
        return true;
    }
    return RegistryForm::eventFilter(watched, event);
}

}  // namespace korvel
