/*
 * Runs the product register screen. Six search ways, three orders and a search text build the
 * query that the ReportScreen base runs into the main grid. Moving the main grid's current row
 * loads that product's lots into a second grid below it. A barcode export runs a second query from
 * the same criteria and saves it as CSV. Captions reach the widgets through their object names, so
 * the names set here must match the caption table.
 */
#include "ui/exchange/cexport_product.h"

#include "core/app/app_state.h"
#include "core/app/dialog_service.h"
#include "core/app/number_format.h"
#include "ui/app/number_delegate.h"
#include "ui/reports/list_layout.h"
#include "ui/reports/report_criteria.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// The numbers of search and order radio buttons. They also bound a checked id before it is turned
// into an enum.
constexpr int kSearchItems = 6;
constexpr int kOrderItems = 3;
// Prices show two decimals with thousands separators; quantities take the pattern of the screen
// language.
const QString kPrices = u"#,##0.00"_s;

QList<GridColumn> productColumns()
{
    const QString quantities = gridNumberPattern(screenLang());
    // The two cost columns, pro_bprice and m_price_in, share one caption, and only the first has a
    // price pattern.
    return {
        {u"pro_no"_s, {u"รหัสสินค้า"_s, u"Product No"_s, {}}},
        {u"pro_name"_s, {u"ชื่อสินค้า"_s, u"Product Name"_s, {}}},
        {u"pro_brand"_s, {u"ยี่ห้อ"_s, u"Brand"_s, {}}},
        // The lot the product sells from unless another is named.
        {u"lot_default"_s, {u"Lot NO. - S/N"_s, u"Lot NO. - S/N"_s, {}}},
        {u"pro_group"_s, {u"กลุ่ม"_s, u"Group"_s, {}}},
        {u"pro_unit"_s, {u"หน่วยนับ"_s, u"Unit"_s, {}}},
        {u"pro_bprice"_s, {u"ราคาทุน"_s, u"Cost"_s, {}}, kPrices},
        {u"m_price_in"_s, {u"ราคาทุน"_s, u"Cost"_s, {}}},
        {u"pro_sprice"_s, {u"ราคาขาย"_s, u"Price"_s, {}}, kPrices},
        {u"pro_sp2"_s, {u"ราคาขาย(2)"_s, u"Price(2)"_s, {}}, kPrices},
        {u"pro_sp3"_s, {u"ราคาขาย(3)"_s, u"Price(3)"_s, {}}, kPrices},
        {u"pro_sp4"_s, {u"ราคาขาย(4)"_s, u"Price(4)"_s, {}}, kPrices},
        {u"pro_sp5"_s, {u"ราคาขาย(5)"_s, u"Price(5)"_s, {}}, kPrices},
        {u"pro_rorder"_s, {u"จำนวนต่ำสุดที่ต้องสั่งซื้อ"_s, u"Reorder Point"_s, {}}, quantities},
        {u"warn_term"_s, {u"เวลารับประกัน"_s, u"Warranty"_s, {}}},
        {u"m_pro_total"_s, {u"จำนวนที่มี"_s, u"In Stock"_s, {}}, quantities},
        {u"type_price"_s, {u"กำหนดราคาโดย"_s, u"Type Price"_s, {}}},
    };
}

QList<GridColumn> lotColumns()
{
    const QString quantities = gridNumberPattern(screenLang());
    return {
        {u"inv_no"_s, {u"เลขที่เอกสาร"_s, u"Doc. No"_s, {}}},
        {u"inv_date"_s, {u"วันที่"_s, u"Date"_s, {}}},
        {u"attrib"_s, {u"Lot NO. - S/N"_s, u"Lot NO. - S/N"_s, {}}},
        {u"exp_date"_s, {u"วันหมดอายุ"_s, u"Expiry"_s, {}}},
        {u"pro_qty"_s, {u"จำนวนรับ"_s, u"Received"_s, {}}, quantities},
        {u"unit_price"_s, {u"ราคาทุน"_s, u"Cost"_s, {}}, kPrices},
        {u"m_pro_total"_s, {u"จำนวนที่มี"_s, u"In Stock"_s, {}}, quantities},
    };
}

}  // namespace

const QList<Caption>& Texport_product::captions()
{
    // The table is keyed by object name; only Button3 and SpeedButton2 fill the third text slot.
    static const QList<Caption> table = {
        {u"Texport_product"_s, {u" ทะเบียนสินค้า"_s, u" Product Register"_s, {}}},
        {u"RadioGroup1"_s, {u" ค้นหาโดย "_s, u" Search By "_s, {}}},
        {u"RadioGroup1_1"_s, {u"ชื่อ"_s, u"Name"_s, {}}},
        {u"RadioGroup1_2"_s, {u"ส่วนของชื่อ"_s, u"Part of Name"_s, {}}},
        {u"RadioGroup1_3"_s, {u"รหัส"_s, u"No"_s, {}}},
        {u"RadioGroup1_4"_s, {u"ส่วนของรหัส"_s, u"Part of No"_s, {}}},
        {u"RadioGroup1_5"_s, {u"กลุ่ม"_s, u"Group"_s, {}}},
        {u"RadioGroup1_6"_s, {u"ทั้งหมด"_s, u"All"_s, {}}},
        {u"RadioGroup2"_s, {u" จัด เรียงโดย  "_s, u" Order by By "_s, {}}},
        {u"RadioGroup2_1"_s, {u"ชื่อ"_s, u"Name"_s, {}}},
        {u"RadioGroup2_2"_s, {u"รหัส"_s, u"No"_s, {}}},
        {u"RadioGroup2_3"_s, {u"กลุ่ม"_s, u"Group"_s, {}}},
        {u"Label1"_s, {u"ค้นหา"_s, u"Search for..."_s, {}}},
        {u"Button3"_s, {u"ประมวลผล"_s, u"&Process"_s, u"ປະມວນຜົນ"_s}},
        {u"SpeedButton8"_s, {u"รายงาน 1"_s, u"Report 1"_s, {}}},
        {u"Button1"_s, {u"Export CSV ข้อมูลสินค้าทั้งหมด"_s, u"Export CSV All Product"_s, {}}},
        {u"Button2"_s, {u"Export ข้อมูลไปพิมพ์บาร์โค๊ด"_s, u"Export for Barcode"_s, {}}},
        {u"SpeedButton2"_s, {u"เลิก"_s, u"&Exit"_s, u"ອອກ"_s}},
        {u"Label3"_s, {u"***  กำหนดราคาโดย  0 = สินค้าแบบมีจำนวน    1 = เกรดของลูกค้า"_s,
                          u"Type Price 0=by Volume  1=by Customer Grade"_s, {}}},
    };
    return table;
}

Texport_product::Texport_product(QWidget* parent)
    : ReportScreen(u"Texport_product"_s,
        Controls {u"Button3"_s, u"SpeedButton8"_s, u"Button1"_s, u"SpeedButton2"_s, u"DBGrid1"_s}, parent)
{
    // Both row sets must exist before createLotGrid binds m_lots to the lot grid, and before any
    // export uses m_barcodes.
    m_lots = std::make_unique<ReportRows>(db(), u"lot_rows"_s);
    m_barcodes = std::make_unique<ReportRows>(db(), u"barcode_rows"_s);
    createCriteria();
    createLotGrid();
    setGridColumns(productColumns());
    applyCaptions(this, captions());
    // Barcodes cannot be exported until a run has produced rows; afterRun turns the button on.
    m_barcodeButton->setEnabled(false);
}

// m_lots, a member, is destroyed after this body and before the QWidget base deletes child widgets
// such as m_lotGrid.
Texport_product::~Texport_product()
{
    // The lot grid's model goes before the rows it shows.
    m_lotGrid->setModel(nullptr);
}

void Texport_product::createCriteria()
{
    m_searchItems = new QButtonGroup(this);
    m_orderItems = new QButtonGroup(this);
    QGroupBox* searchGroup = radioGroup(this, u"RadioGroup1"_s, kSearchItems, m_searchItems, 3);
    QGroupBox* orderGroup = radioGroup(this, u"RadioGroup2"_s, kOrderItems, m_orderItems, 1);
    auto* searchLabel = new QLabel(this);
    searchLabel->setObjectName(u"Label1"_s);
    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(u"Edit1"_s);
    auto* searchColumn = new QVBoxLayout;
    searchColumn->addWidget(searchLabel);
    searchColumn->addWidget(m_searchField);
    searchColumn->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(searchGroup, 2);
    row->addLayout(searchColumn, 2);
    row->addWidget(orderGroup, 1);
    criteriaArea()->addLayout(row);

    m_barcodeButton = new QPushButton(this);
    m_barcodeButton->setObjectName(u"Button2"_s);
    m_barcodeButton->setAutoDefault(false);
    // The barcode button sits just after the base's CSV button in the button row.
    buttonRow()->insertWidget(buttonRow()->indexOf(csvButton()) + 1, m_barcodeButton);
    connect(m_barcodeButton, &QPushButton::clicked, this, &Texport_product::exportBarcodes);
    // Choosing any search way sends focus to the search text.
    connect(m_searchItems, &QButtonGroup::idClicked, this, [this] { m_searchField->setFocus(); });
    runOnEnter(m_searchField);
}

void Texport_product::createLotGrid()
{
    auto* note = new QLabel(this);
    note->setObjectName(u"Label3"_s);
    m_lotGrid = new QTableView(this);
    m_lotGrid->setObjectName(u"DBGrid2"_s);
    m_lots->setGridColumns(lotColumns());
    m_lotGrid->setModel(m_lots.get());
    m_lotGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lotGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lotGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_lotGrid->setMaximumHeight(170);
    const QList<GridColumn> columns = lotColumns();
    // Each column with a pattern gets a number delegate, parented to the grid so it goes with the
    // grid. Column i here matches model column i because both come from lotColumns.
    for (int i = 0; i < columns.size(); ++i) {
        if (!columns[i].format.isEmpty())
            m_lotGrid->setItemDelegateForColumn(i, new NumberFormatDelegate(columns[i].format, m_lotGrid));
    }
    belowGrid()->addWidget(note);
    belowGrid()->addWidget(m_lotGrid);
    // Every change of the main grid's current row reloads the lot grid for that row.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) { showLotsOf(current.row()); });
}

ProductSearch Texport_product::search() const
{
    // checkedId is -1 when no button is checked, and that is clamped to 0, the first search way.
    return static_cast<ProductSearch>(qBound(0, m_searchItems->checkedId(), kSearchItems - 1));
}

ProductOrder Texport_product::order() const
{
    return static_cast<ProductOrder>(qBound(0, m_orderItems->checkedId(), kOrderItems - 1));
}

std::optional<ReportQuery> Texport_product::criteriaQuery()
{
    return productRegisterQuery(db().engine(), search(), m_searchField->text(), order());
}

void Texport_product::firstActivation()
{
    m_searchField->setFocus();
}

void Texport_product::afterRun()
{
    // Making the first row current lets the currentRowChanged connection load its lots. With no
    // rows there is no row to change to, so the lot grid is cleared here.
    m_barcodeButton->setEnabled(rows().count() > 0);
    if (rows().count() > 0)
        grid()->setCurrentIndex(rows().index(0, 0));
    else
        showLotsOf(-1);
}

void Texport_product::showLotsOf(int row)
{
    // Row -1 and a row whose pro_no is empty both leave the lot grid empty.
    const QString proNo = row >= 0 ? rows().value(row, u"pro_no"_s).toString() : QString();
    if (proNo.isEmpty()) {
        m_lots->clear();
        return;
    }
    QString error;
    // A failed lot query is not reported: the error is discarded and the grid is emptied.
    if (!m_lots->run(productLotsQuery(proNo), &error))
        m_lots->clear();
}

QString Texport_product::csvPath() const
{
    // The main CSV's path comes from the data folder and the screen language.
    return productCsvPath(appState().data_folder, screenLang());
}

void Texport_product::exportBarcodes()
{
    QString error;
    // Uses the criteria and search text as they are now, which may differ from those of the run
    // shown in the grid. On failure the error is shown and no file is written.
    if (!m_barcodes->run(barcodeListQuery(db().engine(), search(), m_searchField->text(), order()), &error)) {
        showError(error);
        return;
    }
    m_barcodes->saveCsv(barcodeCsvPath(appState().data_folder, screenLang()));
}

ReportLayout Texport_product::printLayout() const
{
    const QString quantities = u"#,##0.00"_s;
    // Each column gives caption, field, left position and width. Every column starts 5 units after
    // the previous one ends: 0 + 95 = 95, then 100; 100 + 200 = 300, then 305. Quantities here use
    // a fixed two-decimal pattern, not the screen-language one of the grid.
    return listLayout(objectName(), caption(Tr {u"รายงานทะเบียนสินค้า"_s, u"Report Product"_s, u"ຮາຍງານທະເບີຍນສຶນຄ້າ"_s}),
        {
            {{u"รหัสสินค้า"_s, u"Product No"_s, {}}, u"pro_no"_s, 0, 95},
            {{u"ชื่อสินค้า"_s, u"Product Name"_s, {}}, u"pro_name"_s, 100, 200},
            {{u"ยี่ห้อ"_s, u"Brand"_s, {}}, u"pro_brand"_s, 305, 80},
            {{u"หน่วยนับ"_s, u"Unit"_s, {}}, u"pro_unit"_s, 390, 50},
            {{u"จำนวนที่มี"_s, u"In Stock"_s, {}}, u"m_pro_total"_s, 445, 80, quantities},
            {{u"กลุ่ม"_s, u"Group"_s, {}}, u"pro_group"_s, 535, 45},
            {{u"จำนวนต่ำสุด"_s, u"Reorder"_s, {}}, u"pro_rorder"_s, 585, 80, quantities},
        });
}

}  // namespace korvel
