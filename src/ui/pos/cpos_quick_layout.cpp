// The quick sale screen's window: its panels, pages and controls, built in code.
#include "core/app/app_state.h"
#include "core/app/fonts.h"
#include "core/app/number_format.h"
#include "core/app/stand_in_pictures.h"
#include "core/db/connection.h"
#include "core/pos/product_list_model.h"
#include "ui/app/number_delegate.h"
#include "ui/pos/cpos_quick.h"
#include "ui/pos/cpos_quick_texts.h"
#include "ui/pos/fitted_label.h"
#include "ui/pos/till_models.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Gives the widget its object name and hands the same pointer back, so a control can be made,
// named and stored in one expression. The names matter beyond debugging: the style sheet picks
// controls out by them (QLabel#Panel5, QGroupBox#RadioGroup3), and quickButtonNames() and
// moneyPictures() look buttons up by them.
template <typename T> T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A label whose "role" property is "caption", which the style sheet's QLabel[role="caption"] rule
// colours. Callers may set another role afterwards; the cash page does this for its three captions
// so that a larger rule applies instead.
QLabel* captionLabel(const QString& name, const QString& thai, QWidget* parent)
{
    auto* label = named(new QLabel(thai, parent), name);
    label->setProperty("role", u"caption"_s);
    return label;
}

// Line edits start editable unless told otherwise. Read-only ones pick up the lighter
// QLineEdit:read-only background from the style sheet, and disabled ones pick up the dark
// :disabled background.
QLineEdit* field(const QString& name, QWidget* parent, bool readOnly = false)
{
    auto* edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(readOnly);
    return edit;
}

// Every command button carries a "role" property, so the style sheet's QPushButton[role]:disabled
// rule matches each of them, and the role value chooses its colour ("pay", "danger", "discount",
// "search", "walkin", "plain").
QPushButton* command(const QString& name, const QString& thai, const QString& role, QWidget* parent)
{
    auto* button = named(new QPushButton(thai, parent), name);
    button->setProperty("role", role);
    button->setFocusPolicy(Qt::NoFocus);  // the cashier's keys stay in the entry fields
    // The 38-pixel floor suits the entry and command rows. The top panel's three bill commands
    // lower it to 30 after creation.
    button->setMinimumHeight(38);
    return button;
}

// Every list on the screen is built here: whole rows are selected, at most one at a time, and
// cells can never be edited in place. Rows get a 30-pixel default height, which the lines grid
// raises to 32.
QTableView* grid(const QString& name, QWidget* parent)
{
    auto* view = named(new QTableView(parent), name);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->setWordWrap(false);
    view->verticalHeader()->setDefaultSectionSize(30);
    return view;
}

// The pages of the page stack carry the names of the design's tab sheets as object names.
QWidget* page(const QString& name)
{
    // The page is created without a parent. QStackedWidget::addWidget in createLayout reparents
    // it, so the stack owns and deletes it.
    return named(new QWidget, name);
}

}  // namespace

// The table is built once, on first call, in a function-local static, which C++ initialises only
// once even across threads. Slots 0 to 19 get "Image1" to "Image20", and slots 20 to 27 get
// "Image37" to "Image44". For example, slot 21 gives "Image" + (37 + 1) = "Image38". The numbers
// in between are taken by other controls: Image21 to Image24 on the search and main pages, and
// Image25 to Image36 among the money pictures.
const std::array<QString, 28>& Tpos_quick::quickButtonNames()
{
    static const std::array<QString, 28> names = [] {
        std::array<QString, 28> list;
        for (int i = 0; i < 20; ++i)
            list[i] = u"Image"_s + QString::number(i + 1);
        for (int i = 0; i < 8; ++i)
            list[20 + i] = u"Image"_s + QString::number(37 + i);
        return list;
    }();
    return names;
}

// Three parallel lists are zipped by index into 11 entries: the object names, the picture file
// names from moneyPictureNames(), and the amounts. The same index must mean the same note or coin
// in all three, and moneyPictureNames() must hold at least 11 names. Image35 is not among the
// object names.
const std::array<Tpos_quick::MoneyPicture, 11>& Tpos_quick::moneyPictures()
{
    static const std::array<MoneyPicture, 11> pictures = [] {
        const QStringList objectNames = {u"Image25"_s, u"Image26"_s, u"Image27"_s, u"Image28"_s, u"Image29"_s,
            u"Image30"_s, u"Image31"_s, u"Image32"_s, u"Image33"_s, u"Image34"_s, u"Image36"_s};
        // The first nine amounts are given in whole units through Money::fromUnits. The last two
        // are given in Money's raw form through Money::fromRaw.
        const std::array<Money, 11> values = {Money::fromUnits(1000), Money::fromUnits(500), Money::fromUnits(100),
            Money::fromUnits(50), Money::fromUnits(20), Money::fromUnits(10), Money::fromUnits(5), Money::fromUnits(2),
            Money::fromUnits(1), Money::fromRaw(5000), Money::fromRaw(2500)};
        std::array<MoneyPicture, 11> list;
        for (int i = 0; i < 11; ++i)
            list[i] = {objectNames[i], moneyPictureNames()[i] + u".jpg"_s, values[i]};
        return list;
    }();
    return pictures;
}

// Builds the whole window: the top panel, the page stack and the bottom panel, stacked vertically,
// with the stack alone taking spare height (stretch 1). The loading cover is placed over
// everything. createModel and the style rely on the m_ui pointers set during this call, so it has
// to run first.
void Tpos_quick::createLayout()
{
    setObjectName(u"Tpos_quick"_s);
    // Qt::Window makes the screen a top-level window even when it is given a parent.
    setWindowFlag(Qt::Window);
    move(1, 3);
    resize(1020, 712);
    // The window font is copied and then changed: families from textFontFamilies() and 11 points.
    // Child widgets inherit it except where a style sheet font-size rule overrides it.
    QFont base = font();
    base.setFamilies(textFontFamilies());
    base.setPointSize(11);
    setFont(base);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(createTopPanel());

    m_ui.pages = named(new QStackedWidget(this), u"PageControl1"_s);
    m_ui.mainPage = createMainPage();
    m_ui.productSearchPage = createProductSearchPage();
    m_ui.customerSearchPage = createCustomerSearchPage();
    m_ui.reprintPage = createReprintPage();
    m_ui.cashPage = createCashPage();
    // The order of insertion fixes the stack indexes: 0 main, 1 product search, 2 customer search,
    // 3 reprint, 4 cash. A QStackedWidget shows its first page, so the main page is current until
    // another page is chosen.
    for (QWidget* each :
        {m_ui.mainPage, m_ui.productSearchPage, m_ui.customerSearchPage, m_ui.reprintPage, m_ui.cashPage})
        m_ui.pages->addWidget(each);
    layout->addWidget(m_ui.pages, 1);
    layout->addWidget(createBottomPanel());

    // The cover is a child of the window but is not in any layout. That lets it lie over the
    // panels instead of taking a slot among them.
    m_ui.loadingCover = named(new QLabel(u"กำลัง Load ข้อมูล ..."_s, this), u"Panel5"_s);
    m_ui.loadingCover->setAlignment(Qt::AlignCenter);
    m_ui.loadingCover->setAutoFillBackground(true);
    // Without a layout the cover's size is set by hand. It takes the window's rectangle at this
    // moment, which is 1020 by 712 after the resize above.
    m_ui.loadingCover->setGeometry(rect());
    // The cover was created after every other child, and raise() keeps it above all of its
    // siblings.
    m_ui.loadingCover->raise();
}

QWidget* Tpos_quick::createTopPanel()
{
    auto* panel = named(new QFrame(this), u"Panel1"_s);
    panel->setProperty("role", u"panel"_s);
    // The panel has three columns: the customer in column 0, the bill number and the bill commands
    // in column 1, and the amount due in column 2.
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);

    // The customer: code or telephone, the walk-in button, the search, name and address.
    m_ui.customerEdit = field(u"Edit1"_s, panel);
    // The customer field takes at most 25 characters, whether typed or pasted.
    m_ui.customerEdit->setMaxLength(25);
    m_ui.customerEdit->setMinimumWidth(110);
    m_ui.walkInButton = command(u"Button22"_s, u"สด "_s, u"walkin"_s, panel);
    m_ui.customerSearchButton = command(u"Button4"_s, u"F5 ค้นหาลูกค้า"_s, u"search"_s, panel);
    m_ui.customerNameEdit = field(u"Edit2"_s, panel, true);
    m_ui.customerNameEdit->setProperty("role", u"customerName"_s);
    m_ui.customerAddressEdit = field(u"Edit3"_s, panel, true);
    m_ui.customerContactEdit = field(u"Edit8"_s, panel, true);
    // The salesperson's name is kept in a read-only edit that is never shown. Other code can read
    // and write it like any other field.
    m_ui.salespersonEdit = field(u"Edit9"_s, panel, true);
    m_ui.salespersonEdit->hide();
    // The three customer detail fields can take no focus. Clicks and Tab therefore never land in
    // them, and the focus can move only between the editable fields.
    for (QLineEdit* edit : {m_ui.customerNameEdit, m_ui.customerAddressEdit, m_ui.customerContactEdit})
        edit->setFocusPolicy(Qt::NoFocus);
    auto* customerRow = new QHBoxLayout;
    customerRow->addWidget(captionLabel(u"Label2"_s, u"ลูกค้า"_s, panel));
    customerRow->addWidget(m_ui.customerEdit, 1);
    customerRow->addWidget(m_ui.walkInButton);
    customerRow->addWidget(m_ui.customerSearchButton);
    // The customer row holds the caption, the code field (which takes the spare width), walk-in
    // and search. It sits in row 0, and name, address and contact fill rows 1 to 3 of the same
    // column.
    grid->addLayout(customerRow, 0, 0);
    grid->addWidget(m_ui.customerNameEdit, 1, 0);
    grid->addWidget(m_ui.customerAddressEdit, 2, 0);
    grid->addWidget(m_ui.customerContactEdit, 3, 0);

    // The bill number and the bill's commands.
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(captionLabel(u"Label3"_s, u"เลขที่บิล"_s, panel));
    m_ui.billNumberLabel = named(new QLabel(panel), u"Label23"_s);
    m_ui.billNumberLabel->setProperty("role", u"billNumber"_s);
    m_ui.billNumberLabel->setMinimumWidth(150);
    numberRow->addWidget(m_ui.billNumberLabel, 1);
    grid->addLayout(numberRow, 0, 1);
    m_ui.reprintButton = command(u"Button1"_s, u"Print พิมพ์ซ้ำ"_s, u"plain"_s, panel);
    m_ui.deleteBillButton = command(u"Button14"_s, u"ESC ลบบิล"_s, u"danger"_s, panel);
    m_ui.resumeHeldButton = command(u"Button19"_s, u"Ctrl+F2  ต่อบิล"_s, u"plain"_s, panel);
    // The three bill commands go in column 1, rows 1 to 3, under the bill number in row 0. For
    // example, reprint goes to row 1, delete to row 2 and resume to row 3, as row++ advances after
    // each one.
    int row = 1;
    for (QPushButton* button : {m_ui.reprintButton, m_ui.deleteBillButton, m_ui.resumeHeldButton}) {
        button->setMinimumHeight(30);
        // The "size" property matches the style sheet's QPushButton[size="small"] rule, which
        // shrinks font and padding so the three buttons fit the short rows.
        button->setProperty("size", u"small"_s);
        grid->addWidget(button, row++, 1);
    }

    // The amount due in large figures, readable from the customer's side of the counter.
    auto* totalBox = new QVBoxLayout;
    totalBox->setSpacing(0);
    auto* totalHead = new QHBoxLayout;
    totalHead->addWidget(captionLabel(u"Label4"_s, u"ยอดชำระ"_s, panel));
    totalHead->addStretch();
    m_ui.lineCounterLabel = named(new QLabel(u"# 0"_s, panel), u"Label17"_s);
    m_ui.lineCounterLabel->setProperty("role", u"counter"_s);
    totalHead->addWidget(m_ui.lineCounterLabel);
    totalBox->addLayout(totalHead);
    m_ui.grandTotalLabel = named(new FittedLabel(u"0.00"_s, 42, panel), u"Label1"_s);
    m_ui.grandTotalLabel->setProperty("role", u"grandTotal"_s);
    m_ui.grandTotalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ui.grandTotalLabel->setMinimumWidth(280);
    totalBox->addWidget(m_ui.grandTotalLabel, 1);
    m_ui.heldBillLabel = named(new QLabel(panel), u"Label25"_s);
    m_ui.heldBillLabel->setProperty("role", u"held"_s);
    m_ui.heldBillLabel->setAlignment(Qt::AlignRight);
    totalBox->addWidget(m_ui.heldBillLabel);
    // The total column spans all four grid rows (row 0, four rows tall, one column wide), so the
    // large figure stands beside the full height of the customer details.
    grid->addLayout(totalBox, 0, 2, 4, 1);

    // Columns 0 and 2 share the spare width equally. Column 1 has no stretch, so it keeps about
    // its minimum width, the bill number label's 150 pixels plus the caption.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(2, 3);
    return panel;
}

QWidget* Tpos_quick::createMainPage()
{
    QWidget* mainPage = page(u"main"_s);
    auto* layout = new QVBoxLayout(mainPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    // The bill's lines beside the quick-sale pictures.
    auto* upper = new QHBoxLayout;
    // The lines grid takes no focus, so the cashier's keys stay in the entry fields. The up and
    // down arrow buttons move the row without the grid taking focus.
    m_ui.linesGrid = grid(u"DBGrid1"_s, mainPage);
    m_ui.linesGrid->setProperty("role", u"lines"_s);
    m_ui.linesGrid->setFocusPolicy(Qt::NoFocus);
    m_ui.linesGrid->verticalHeader()->setDefaultSectionSize(32);
    // The lines grid and the quick tabs share the row's width 3 to 2. The arrow column between
    // them only takes its fixed width.
    upper->addWidget(m_ui.linesGrid, 3);

    auto* arrows = new QVBoxLayout;
    m_ui.lineUpButton = named(new QToolButton(mainPage), u"Image23"_s);
    m_ui.lineUpButton->setArrowType(Qt::UpArrow);
    m_ui.lineDownButton = named(new QToolButton(mainPage), u"Image24"_s);
    m_ui.lineDownButton->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {m_ui.lineUpButton, m_ui.lineDownButton}) {
        // The arrows have a fixed 40 by 60 size; the stretch below them keeps both at the top of
        // the column.
        arrow->setFixedSize(40, 60);
        arrow->setFocusPolicy(Qt::NoFocus);
        arrows->addWidget(arrow);
    }
    arrows->addStretch();
    upper->addLayout(arrows);

    m_ui.quickTabs = named(new QTabWidget(mainPage), u"PageControl2"_s);
    m_ui.quickTabs->setFocusPolicy(Qt::NoFocus);
    // The quick page is created without a parent. addTab later reparents it to the tab widget.
    m_ui.quickPage = named(new QWidget, u"TabSheet1"_s);
    auto* pictures = new QGridLayout(m_ui.quickPage);
    pictures->setContentsMargins(4, 4, 4, 4);
    pictures->setSpacing(4);
    // The 28 buttons fill a 4-column grid row by row, seven rows in all. For example, slot 9 lands
    // at row 9 / 4 = 2, column 9 % 4 = 1. m_ui.quickButtons keeps the same slot order as
    // quickButtonNames().
    for (int slot = 0; slot < 28; ++slot) {
        auto* button = named(new QToolButton(m_ui.quickPage), quickButtonNames()[slot]);
        button->setProperty("role", u"quick"_s);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setMinimumSize(60, 36);
        m_ui.quickButtons[slot] = button;
        pictures->addWidget(button, slot / 4, slot % 4);
    }
    m_ui.quickTabs->addTab(m_ui.quickPage, u"1 (F6)"_s);
    upper->addWidget(m_ui.quickTabs, 2);
    layout->addLayout(upper, 1);

    // The entry panel: product code, quantity and line discount.
    auto* entry = named(new QFrame(mainPage), u"Panel3"_s);
    entry->setProperty("role", u"panel"_s);
    auto* entryLayout = new QGridLayout(entry);
    entryLayout->setContentsMargins(10, 6, 10, 6);
    m_ui.codeEdit = field(u"Edit4"_s, entry);
    // Length limits for typed entries: 13 characters for a product code, 12 for a quantity and 8
    // for a line discount.
    m_ui.codeEdit->setMaxLength(13);
    m_ui.codeEdit->setProperty("role", u"code"_s);
    m_ui.quantityEdit = field(u"Edit5"_s, entry);
    m_ui.quantityEdit->setMaxLength(12);
    m_ui.lineDiscountEdit = field(u"Edit7"_s, entry);
    m_ui.lineDiscountEdit->setMaxLength(8);
    // Quantity and line discount are numbers, so they are right-aligned and capped at 130 pixels
    // wide. Column 0, the code, takes the row's spare width through the stretch set below.
    for (QLineEdit* number : {m_ui.quantityEdit, m_ui.lineDiscountEdit}) {
        number->setAlignment(Qt::AlignRight);
        number->setMaximumWidth(130);
    }
    m_ui.productSearchButton = command(u"Button8"_s, u"F8 ค้นหาสินค้า"_s, u"search"_s, entry);
    m_ui.productListButton = named(new QToolButton(entry), u"Image22"_s);
    m_ui.productListButton->setText(u"F1"_s);
    // The list button takes a standard icon from the current style, so it needs no picture file.
    m_ui.productListButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_ui.productListButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_ui.productListButton->setFocusPolicy(Qt::NoFocus);
    m_ui.productListButton->setMinimumHeight(38);
    m_ui.holdButton = command(u"Button18"_s, u"Ctrl+F1  พักบิล"_s, u"plain"_s, entry);
    // Row 0 of the entry panel holds the captions and row 1 holds the fields beneath them, with
    // the search, list and hold buttons in the columns to the right.
    entryLayout->addWidget(captionLabel(u"Label5"_s, u"รหัสสินค้า"_s, entry), 0, 0);
    entryLayout->addWidget(captionLabel(u"Label6"_s, u"จำนวน (F9)"_s, entry), 0, 1);
    entryLayout->addWidget(captionLabel(u"Label7"_s, u"ส่วนลด % (F11)"_s, entry), 0, 2);
    entryLayout->addWidget(m_ui.codeEdit, 1, 0);
    entryLayout->addWidget(m_ui.quantityEdit, 1, 1);
    entryLayout->addWidget(m_ui.lineDiscountEdit, 1, 2);
    entryLayout->addWidget(m_ui.productSearchButton, 1, 3);
    entryLayout->addWidget(m_ui.productListButton, 1, 4);
    entryLayout->addWidget(m_ui.holdButton, 1, 5);
    entryLayout->setColumnStretch(0, 1);
    layout->addWidget(entry);

    // The bill's commands and the two discount panels they open.
    auto* commands = new QHBoxLayout;
    m_ui.cashDiscountButton = command(u"Button7"_s, u"F3 ส่วนลดเงินสด"_s, u"discount"_s, mainPage);
    m_ui.percentToAllButton = command(u"Button15"_s, u"F4 ส่วนลด % ทุกรายการ"_s, u"discount"_s, mainPage);
    m_ui.deleteLineButton = command(u"Button16"_s, u"DELETE ลบรายการ"_s, u"danger"_s, mainPage);
    m_ui.payButton = command(u"Button10"_s, u"F12 รับเงิน"_s, u"pay"_s, mainPage);
    // Both discount panels sit inline in the commands row, after the three command buttons, and
    // start hidden. When one is shown it takes its place in that row without moving the pay button
    // off the right edge.
    m_ui.cashDiscountPanel = named(new QFrame(mainPage), u"Panel6"_s);
    m_ui.cashDiscountPanel->setProperty("role", u"popup"_s);
    m_ui.cashDiscountEdit = field(u"DBEdit1"_s, m_ui.cashDiscountPanel);
    m_ui.percentToAllPanel = named(new QFrame(mainPage), u"Panel2"_s);
    m_ui.percentToAllPanel->setProperty("role", u"popup"_s);
    m_ui.percentToAllEdit = field(u"Edit11"_s, m_ui.percentToAllPanel);
    // Both panels are built the same way from this table: a caption and a right-aligned edit, 120
    // pixels wide and at most 12 characters long. Each ends hidden.
    const std::array<std::tuple<QFrame*, QString, QString, QLineEdit*>, 2> panels = {
        std::tuple {m_ui.cashDiscountPanel, u"Label8"_s, u"ส่วนลดเงินสด"_s, m_ui.cashDiscountEdit},
        std::tuple {m_ui.percentToAllPanel, u"Label9"_s, u"ส่วนลด % ทุกรายการ"_s, m_ui.percentToAllEdit}};
    for (const auto& [panel, labelName, thai, edit] : panels) {
        auto* panelLayout = new QHBoxLayout(panel);
        panelLayout->setContentsMargins(8, 2, 8, 2);
        panelLayout->addWidget(captionLabel(labelName, thai, panel));
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(120);
        edit->setMaxLength(12);
        panelLayout->addWidget(edit);
        panel->hide();
    }
    commands->addWidget(m_ui.cashDiscountButton);
    commands->addWidget(m_ui.percentToAllButton);
    commands->addWidget(m_ui.deleteLineButton);
    commands->addWidget(m_ui.cashDiscountPanel);
    commands->addWidget(m_ui.percentToAllPanel);
    // The stretch pushes the pay button to the right end of the row, and it keeps at least 180
    // pixels there.
    commands->addStretch();
    m_ui.payButton->setMinimumWidth(180);
    commands->addWidget(m_ui.payButton);
    layout->addLayout(commands);
    return mainPage;
}

QWidget* Tpos_quick::createProductSearchPage()
{
    QWidget* searchPage = page(u"find_product"_s);
    auto* layout = new QHBoxLayout(searchPage);
    // Searching by name is checked at the start.
    m_ui.productSearchBy = named(new QGroupBox(u"ค้นหาโดย"_s, searchPage), u"RadioGroup1"_s);
    auto* choice = new QHBoxLayout(m_ui.productSearchBy);
    m_ui.productByCode = named(new QRadioButton(u"รหัสสินค้า"_s, m_ui.productSearchBy), u"RadioButton1"_s);
    m_ui.productByName = named(new QRadioButton(u"ชื่อสินค้า"_s, m_ui.productSearchBy), u"RadioButton2"_s);
    m_ui.productByName->setChecked(true);
    choice->addWidget(m_ui.productByCode);
    choice->addWidget(m_ui.productByName);
    // The order label starts with no text.
    m_ui.productOrderLabel = named(new QLabel(searchPage), u"Label28"_s);
    m_ui.productOrderLabel->setProperty("role", u"caption"_s);
    // The search field is a plain QLineEdit; no input mask is set on it.
    m_ui.productSearchEdit = field(u"MaskEdit1"_s, searchPage);
    m_ui.productGrid = grid(u"DBGrid5"_s, searchPage);
    m_ui.productPicture = named(new QLabel(searchPage), u"Image21"_s);
    // The picture area keeps a fixed 260 by 220 size, so it does not change the layout as pictures
    // of different sizes are shown.
    m_ui.productPicture->setFixedSize(260, 220);
    m_ui.productPicture->setAlignment(Qt::AlignCenter);
    m_ui.productPicture->setProperty("role", u"picture"_s);
    m_ui.productPictureCaption = named(new QLabel(searchPage), u"Label29"_s);
    m_ui.productPictureCaption->setProperty("role", u"caption"_s);
    m_ui.sellFoundProductButton = command(u"Button5"_s, u"กลับ / ใช้งาน"_s, u"pay"_s, searchPage);
    m_ui.cancelProductSearchButton = command(u"Button6"_s, u"ESC ยกเลิก"_s, u"plain"_s, searchPage);
    m_ui.refreshProductsButton = command(u"Button13"_s, u"Refresh"_s, u"plain"_s, searchPage);

    auto* list = new QVBoxLayout;
    list->addWidget(m_ui.productSearchBy);
    list->addWidget(m_ui.productOrderLabel);
    list->addWidget(m_ui.productSearchEdit);
    list->addWidget(m_ui.productGrid, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(m_ui.productPicture);
    side->addWidget(m_ui.productPictureCaption);
    side->addStretch();
    // The three buttons go under the stretch, so they sit at the bottom of the side column below
    // the picture.
    for (QPushButton* button :
        {m_ui.sellFoundProductButton, m_ui.cancelProductSearchButton, m_ui.refreshProductsButton})
        side->addWidget(button);
    layout->addLayout(list, 1);
    layout->addLayout(side);
    return searchPage;
}

QWidget* Tpos_quick::createCustomerSearchPage()
{
    QWidget* searchPage = page(u"find_cust"_s);
    auto* layout = new QGridLayout(searchPage);
    m_ui.customerSearchBy = named(new QGroupBox(u"  ค้นหาโดย  "_s, searchPage), u"RadioGroup2"_s);
    auto* choice = new QHBoxLayout(m_ui.customerSearchBy);
    m_ui.customerByCode = named(new QRadioButton(u"รหัสลูกค้า"_s, m_ui.customerSearchBy), u"RadioButton3"_s);
    m_ui.customerByName = named(new QRadioButton(u"ชื่อลูกค้า"_s, m_ui.customerSearchBy), u"RadioButton4"_s);
    m_ui.customerByPhone = named(new QRadioButton(u"เบอร์โทร"_s, m_ui.customerSearchBy), u"RadioButton5"_s);
    // Searching by customer code is checked at the start.
    m_ui.customerByCode->setChecked(true);
    for (QRadioButton* radio : {m_ui.customerByCode, m_ui.customerByName, m_ui.customerByPhone})
        choice->addWidget(radio);
    m_ui.customerSearchEdit = field(u"Edit10"_s, searchPage);
    m_ui.customerGrid = grid(u"DBGrid3"_s, searchPage);
    m_ui.useFoundCustomerButton = command(u"Button9"_s, u"กลับ / ใช้งาน"_s, u"pay"_s, searchPage);
    m_ui.cancelCustomerSearchButton = command(u"Button17"_s, u"ESC ยกเลิก"_s, u"plain"_s, searchPage);

    layout->addWidget(m_ui.customerSearchBy, 0, 0);
    layout->addWidget(m_ui.customerSearchEdit, 1, 0);
    // The customer list spans grid rows 2 to 4. The two buttons sit in rows 2 and 3 beside it, and
    // row 4 takes all spare height, which keeps the buttons at the top.
    layout->addWidget(m_ui.customerGrid, 2, 0, 3, 1);
    layout->addWidget(m_ui.useFoundCustomerButton, 2, 1);
    layout->addWidget(m_ui.cancelCustomerSearchButton, 3, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(4, 1);
    return searchPage;
}

QWidget* Tpos_quick::createBottomPanel()
{
    auto* panel = named(new QFrame(this), u"Panel4"_s);
    panel->setProperty("role", u"panel"_s);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(10, 4, 10, 4);
    // The values are right-aligned and take the "value" role, whose style rule gives them a
    // minimum width of 90 pixels.
    auto value = [&](const QString& name) {
        auto* label = named(new QLabel(panel), name);
        label->setProperty("role", u"value"_s);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    m_ui.dueDateLabel = value(u"Label37"_s);
    m_ui.creditLabel = value(u"Label39"_s);
    m_ui.taxLabel = value(u"Label14"_s);
    m_ui.discountLabel = value(u"Label11"_s);
    m_ui.bottomTotalLabel = value(u"Label15"_s);
    // Changing the role after creation means the QLabel[role="bottomTotal"] rule applies to this
    // label instead of the "value" rule: larger, green and 140 pixels wide.
    m_ui.bottomTotalLabel->setProperty("role", u"bottomTotal"_s);
    // The discount caption is created here and kept in m_ui. The other four captions are only
    // reachable through the layout.
    m_ui.discountCaption = captionLabel(u"Label10"_s, u"ส่วนลด"_s, panel);
    const std::array<std::pair<QLabel*, QLabel*>, 5> pairs = {
        std::pair {captionLabel(u"Label38"_s, u"วันครบกำหนด"_s, panel), m_ui.dueDateLabel},
        std::pair {captionLabel(u"Label40"_s, u"เครดิต"_s, panel), m_ui.creditLabel},
        std::pair {captionLabel(u"Label13"_s, u"ภาษี"_s, panel), m_ui.taxLabel},
        std::pair {m_ui.discountCaption, m_ui.discountLabel},
        std::pair {captionLabel(u"Label12"_s, u"รวมทั้งสิ้น"_s, panel), m_ui.bottomTotalLabel}};
    // Each caption is followed by its value and an 18-pixel gap. The final stretch keeps the five
    // pairs packed to the left.
    for (const auto& [head, shown] : pairs) {
        layout->addWidget(head);
        layout->addWidget(shown);
        layout->addSpacing(18);
    }
    layout->addStretch();
    return panel;
}

QWidget* Tpos_quick::createCashPage()
{
    QWidget* cashPage = page(u"cash"_s);
    auto* layout = new QHBoxLayout(cashPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    // The amounts: due, received and change, in the currency the list names.
    auto* amounts = named(new QFrame(cashPage), u"Panel7"_s);
    amounts->setProperty("role", u"panel"_s);
    auto* grid = new QGridLayout(amounts);
    grid->setContentsMargins(14, 10, 14, 10);
    grid->setVerticalSpacing(8);
    // The heading starts with this text. The header describes it as naming the currency of the
    // amounts shown.
    m_ui.cashHeadLabel = named(new QLabel(u"CASH - CHANGE US Dollar"_s, amounts), u"Label26"_s);
    m_ui.cashHeadLabel->setProperty("role", u"cashHead"_s);
    m_ui.currencyBox = named(new QGroupBox(u"ใช้อัตราแลกเปลี่ยนเงินตรา"_s, amounts), u"RadioGroup3"_s);
    auto* choice = new QHBoxLayout(m_ui.currencyBox);
    // The button group ids are set explicitly to 0, 1 and 2, in the order of the radios. An id
    // therefore equals a position in the currency list, the same numbering Payment::currency uses,
    // where 0 is the home currency. The radios are named "RadioButton6" to "RadioButton8".
    m_ui.currencyGroup = new QButtonGroup(m_ui.currencyBox);
    const QStringList designItems = {u"ไทย (บาท)"_s, u"US (Dollar)"_s, u"ລາວ (ກີບ)"_s};
    for (int index = 0; index < 3; ++index) {
        auto* radio = named(
            new QRadioButton(designItems[index], m_ui.currencyBox), u"RadioButton"_s + QString::number(6 + index));
        m_ui.currencyButtons[index] = radio;
        m_ui.currencyGroup->addButton(radio, index);
        choice->addWidget(radio);
    }
    // The first radio is checked, matching Payment::currency's starting value of 0.
    m_ui.currencyButtons[0]->setChecked(true);

    const auto amountLabel = [&](const QString& name, const QString& role) {
        auto* label = named(new QLabel(amounts), name);
        label->setProperty("role", role);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    m_ui.dueCaption = captionLabel(u"Label35"_s, u"รวมเงิน"_s, amounts);
    m_ui.dueLabel = amountLabel(u"Label30"_s, u"cashDue"_s);
    m_ui.receivedCaption = captionLabel(u"Label32"_s, u"รับเงิน"_s, amounts);
    m_ui.receivedEdit = field(u"Edit6"_s, amounts);
    m_ui.receivedEdit->setProperty("role", u"cashReceived"_s);
    m_ui.receivedEdit->setAlignment(Qt::AlignRight);
    m_ui.receivedEdit->setMaxLength(15);
    m_ui.changeCaption = captionLabel(u"Label34"_s, u"เงินทอน"_s, amounts);
    m_ui.changeLabel = amountLabel(u"Label33"_s, u"cashChange"_s);
    // All three captions are switched to the "cashCaption" role. They then take the 16-point cash
    // rule rather than the ordinary caption rule.
    for (QLabel* caption : {m_ui.dueCaption, m_ui.receivedCaption, m_ui.changeCaption})
        caption->setProperty("role", u"cashCaption"_s);
    m_ui.acceptReceivedButton = command(u"Button20"_s, u"ตกลง"_s, u"pay"_s, amounts);
    m_ui.clearReceivedButton = command(u"Button21"_s, u"ลบ"_s, u"plain"_s, amounts);

    // The grid rows are: 0 the heading, 1 the currency choice, 2 the amount due, 3 the amount
    // received with OK and clear beside it, and 4 the change. Row 5 takes the spare height, and
    // column 1, holding the amounts, takes the spare width.
    grid->addWidget(m_ui.cashHeadLabel, 0, 0, 1, 3);
    grid->addWidget(m_ui.currencyBox, 1, 0, 1, 3);
    grid->addWidget(m_ui.dueCaption, 2, 0);
    grid->addWidget(m_ui.dueLabel, 2, 1, 1, 2);
    grid->addWidget(m_ui.receivedCaption, 3, 0);
    grid->addWidget(m_ui.receivedEdit, 3, 1);
    auto* entryCommands = new QVBoxLayout;
    entryCommands->addWidget(m_ui.acceptReceivedButton);
    entryCommands->addWidget(m_ui.clearReceivedButton);
    grid->addLayout(entryCommands, 3, 2);
    grid->addWidget(m_ui.changeCaption, 4, 0);
    grid->addWidget(m_ui.changeLabel, 4, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);

    // The banknotes and coins a touch cashier taps as they are handed over, and the way out.
    auto* right = new QVBoxLayout;
    auto* notes = named(new QFrame(cashPage), u"Panel8"_s);
    notes->setProperty("role", u"panel"_s);
    auto* notesGrid = new QGridLayout(notes);
    notesGrid->setContentsMargins(8, 8, 8, 8);
    notesGrid->setSpacing(6);
    // The 11 buttons fill a 3-column grid row by row: four rows, with two buttons in the last. For
    // example, i = 10 goes to row 10 / 3 = 3, column 10 % 3 = 1. m_ui.moneyPictures keeps the
    // order of moneyPictures(), so index i in one is the button for entry i in the other.
    for (int i = 0; i < int(moneyPictures().size()); ++i) {
        auto* button = named(new QToolButton(notes), moneyPictures()[i].objectName);
        button->setProperty("role", u"money"_s);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setMinimumSize(100, 56);
        m_ui.moneyPictures[i] = button;
        notesGrid->addWidget(button, i / 3, i % 3);
    }
    right->addWidget(notes, 1);
    m_ui.finishSaleButton = command(u"Button12"_s, u"   ขอบคุณทุกท่านที่ใช้บริการ"_s, u"pay"_s, cashPage);
    m_ui.backToLinesButton = command(u"Button11"_s, u"<--- กลับ"_s, u"plain"_s, cashPage);
    // Finishing takes the focus once the change is known, so Enter ends the sale.
    m_ui.finishSaleButton->setFocusPolicy(Qt::StrongFocus);
    m_ui.finishSaleButton->setMinimumHeight(56);
    auto* endCommands = new QHBoxLayout;
    endCommands->addWidget(m_ui.backToLinesButton);
    endCommands->addWidget(m_ui.finishSaleButton, 1);
    right->addLayout(endCommands);

    // The amounts frame and the money column share the page's width 3 to 2.
    layout->addWidget(amounts, 3);
    layout->addLayout(right, 2);
    return cashPage;
}

QWidget* Tpos_quick::createReprintPage()
{
    QWidget* reprintPage = page(u"print"_s);
    auto* layout = new QHBoxLayout(reprintPage);
    layout->setContentsMargins(0, 0, 0, 0);
    // The list takes all spare width. The print and close buttons stay together at the top of the
    // side column.
    m_ui.billListGrid = grid(u"DBGrid2"_s, reprintPage);
    m_ui.printBillButton = command(u"Button2"_s, u"พิมพ์ ใบสำคัญนี้"_s, u"pay"_s, reprintPage);
    m_ui.closeReprintButton = command(u"Button3"_s, u"ปิด หน้านี้"_s, u"plain"_s, reprintPage);
    // Enter in the list goes to the print button, and from there to closing.
    for (QPushButton* button : {m_ui.printBillButton, m_ui.closeReprintButton})
        button->setFocusPolicy(Qt::StrongFocus);
    auto* side = new QVBoxLayout;
    side->addWidget(m_ui.printBillButton);
    side->addWidget(m_ui.closeReprintButton);
    side->addStretch();
    layout->addWidget(m_ui.billListGrid, 1);
    layout->addLayout(side);
    return reprintPage;
}

// The rules select on the dynamic "role", "size" and "empty" properties set at creation. A
// property changed later needs the style to be re-polished, as loadQuickButtons does. Qt applies
// the more specific selector: a disabled pay button matches both [role="pay"] and [role]:disabled,
// and the pseudo-class makes the second one more specific, so the button shows the dark disabled
// colours.
void Tpos_quick::applyStyle()
{
    // A dark counter with a bright amount due; the lines on white for reading at a glance.
    setStyleSheet(uR"(
        QFrame[role="panel"] { background: rgba(30, 36, 44, 230); border-radius: 8px; }
        QFrame[role="popup"] { background: #fff4d6; border: 2px solid #e0a800; border-radius: 6px; }
        QFrame[role="popup"] QLabel { color: #4a3b00; font-weight: bold; }
        QLabel[role="caption"] { color: #b8c4d0; }
        QLabel[role="value"] { color: #f2f5f8; font-weight: bold; min-width: 90px; }
        QLabel[role="bottomTotal"] { color: #3df08a; font-size: 18pt; font-weight: bold; min-width: 140px; }
        QLabel[role="billNumber"] { color: #ffd35c; font-size: 15pt; font-weight: bold; }
        QLabel[role="held"] { color: #ff9f43; font-weight: bold; }
        QLabel[role="counter"] { color: #b8c4d0; font-size: 12pt; }
        QLabel[role="grandTotal"] { color: #3df08a; background: #05080b; border: 1px solid #2a3440;
                                     border-radius: 6px; padding: 0 14px; font-weight: bold; }
        QLabel[role="picture"] { background: #ffffff; border-radius: 6px; }
        QLineEdit { background: #ffffff; color: #111; border: 1px solid #7d8a96; border-radius: 4px;
                    padding: 3px 6px; font-size: 13pt; }
        QLineEdit:read-only { background: #e9edf1; }
        QLineEdit:disabled { background: #3a434d; color: #8c98a4; }
        QLineEdit[role="customerName"] { font-weight: bold; }
        QLineEdit[role="code"] { font-size: 16pt; font-weight: bold; }
        QTableView { background: #ffffff; alternate-background-color: #eef3f8; color: #111;
                     selection-background-color: #1f6fd1; selection-color: #ffffff; font-size: 13pt;
                     gridline-color: #d3dae1; border-radius: 6px; }
        QHeaderView::section { background: #dfe6ed; color: #1b2631; font-weight: bold; padding: 4px;
                               border: 0; border-right: 1px solid #c3ccd5; }
        QPushButton { border-radius: 6px; padding: 4px 12px; font-weight: bold; color: #ffffff;
                      background: #4b5866; }
        QPushButton[role]:disabled { background: #2c333b; color: #6c7785; }
        QPushButton[size="small"] { font-size: 10pt; padding: 2px 6px; }
        QPushButton[role="pay"] { background: #1e9e55; font-size: 14pt; }
        QPushButton[role="danger"] { background: #c0392b; }
        QPushButton[role="discount"] { background: #c98a00; }
        QPushButton[role="search"] { background: #2673c9; }
        QPushButton[role="walkin"] { background: #1e9e55; min-width: 64px; }
        QToolButton[role="quick"] { background: #ffffff; border: 1px solid #b8c4d0; border-radius: 6px;
                                    color: #1b2631; font-weight: bold; }
        QToolButton[role="quick"][empty="true"] { background: rgba(255, 255, 255, 18); border: 1px dashed #56606b; }
        QToolButton[role="quick"]:disabled { background: #39424c; color: #6c7785; }
        QTabWidget::pane { border: 0; }
        QGroupBox { color: #f2f5f8; font-weight: bold; }
        QRadioButton { color: #f2f5f8; }
        QLabel#Panel5 { background: #10151b; color: #f2f5f8; font-size: 20pt; }
        QGroupBox#RadioGroup3 QRadioButton:checked { color: #ffd35c; }
        QGroupBox#RadioGroup3 QRadioButton:focus { text-decoration: underline; }
        QLabel[role="cashHead"] { color: #ffd35c; font-size: 16pt; font-weight: bold; }
        QLabel[role="cashCaption"] { color: #b8c4d0; font-size: 16pt; }
        QLabel[role="cashDue"] { color: #3df08a; font-size: 34pt; font-weight: bold; }
        QLabel[role="cashChange"] { color: #ffd35c; font-size: 34pt; font-weight: bold; }
        QLineEdit[role="cashReceived"] { font-size: 28pt; font-weight: bold; }
        QToolButton[role="money"] { background: #ffffff; border: 1px solid #b8c4d0; border-radius: 6px;
                                    color: #1b2631; font-weight: bold; }
    )"_s);
}

// Models are attached to grids created by createLayout, so that must run first. m_db is
// dereferenced for the product model, so it must already be set. Each model is given this widget
// as parent, which owns and deletes it.
void Tpos_quick::createModel()
{
    m_lines = new BillLinesModel(m_lang, this);
    m_ui.linesGrid->setModel(m_lines);
    // Quantity, unit price and amount are drawn through a number delegate using the grid pattern
    // for the current language. The delegate is parented to the grid.
    for (int column : {BillLinesModel::QuantityColumn, BillLinesModel::UnitPriceColumn, BillLinesModel::AmountColumn})
        m_ui.linesGrid->setItemDelegateForColumn(
            column, new NumberFormatDelegate(gridNumberPattern(m_lang), m_ui.linesGrid));
    // Every column is sized to its content, and the name column alone takes the rest of the width.
    QHeaderView* header = m_ui.linesGrid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(BillLinesModel::NameColumn, QHeaderView::Stretch);

    // The product list is read a page at a time as it is shown (the list of
    // the product window); this page shows its code and name only.
    m_products = new ProductListModel(*m_db, this);
    // Product headings come from the screen's text table, each shown through caption() in the
    // current language, and are handed to the model as its header texts.
    QStringList productHeadings;
    for (const Tr& heading : pos_quick_texts::productColumns())
        productHeadings << caption(heading, m_lang);
    m_products->setHeaders(productHeadings);
    m_ui.productGrid->setModel(m_products);
    // Lot and quantity columns exist in the model but are hidden on this page.
    m_ui.productGrid->setColumnHidden(ProductListModel::LotColumn, true);
    m_ui.productGrid->setColumnHidden(ProductListModel::QuantityColumn, true);
    m_ui.productGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui.productGrid->horizontalHeader()->setSectionResizeMode(ProductListModel::NameColumn, QHeaderView::Stretch);
    m_billList = new TextRowsModel(pos_quick_texts::billListColumns(), m_lang, this);
    m_ui.billListGrid->setModel(m_billList);
    m_ui.billListGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // In the bill list column 2 takes the spare width, and in the customer list column 1 does.
    m_ui.billListGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_customers = new TextRowsModel(pos_quick_texts::customerColumns(), m_lang, this);
    m_ui.customerGrid->setModel(m_customers);
    m_ui.customerGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui.customerGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

// Rows of declare_product are given to the 28 buttons in de_no order. A button's slot is the row's
// position in that order, not the de_no value itself. Rows beyond the 28th are never read. When
// fewer rows come back, the loop stops and the remaining buttons keep whatever text, icon and
// "empty" property they had, which on the first call is none.
void Tpos_quick::loadQuickButtons()
{
    const QString folder = appState().data_folder + u"pict_button/"_s;
    QSqlQuery query = m_db->select(u"select * from declare_product order by de_no"_s);
    for (QToolButton* button : m_ui.quickButtons) {
        if (!query.next())
            break;
        const QString aliase = query.value(u"de_aliase"_s).toString().trimmed();
        const QString productName = query.value(u"de_pro_name"_s).toString().trimmed();
        const QString pictureName = query.value(u"de_pict"_s).toString().trimmed();
        // A slot without a product is an empty button, whatever caption or
        // picture its row keeps.
        const bool empty = query.value(u"de_pro_no"_s).toString().trimmed().isEmpty();
        QPixmap picture;
        // A picture is only looked for on a slot that has a product and names a file. A file that
        // fails to load leaves the pixmap null, and the button then falls back to text alone.
        if (!empty && !pictureName.isEmpty())
            picture.load(folder + pictureName);
        // The picture set up for the button with its caption beside it: the
        // rows of the panel are too low for a caption under a picture.
        button->setText(empty ? QString() : aliase);
        button->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
        button->setIconSize(QSize(30, 30));
        // The text-only style is chosen whenever no picture was loaded, so a button with a missing
        // picture shows just its caption.
        button->setToolButtonStyle(picture.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
        // The tooltip is empty on an empty slot. Otherwise it is the caption alone when the
        // product name is blank, or "caption — name" when both are present.
        button->setToolTip(empty ? QString() : productName.isEmpty() ? aliase : aliase + u" — "_s + productName);
        // A slot without a product stays quiet on the panel.
        button->setProperty("empty", empty);
        // The style sheet's [empty="true"] rule depends on a property changed after the button was
        // first styled. Unpolishing and polishing makes the style read it again; without this the
        // button would keep its old look.
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

// Each money button, in the order of moneyPictures(), gets its picture from the pict_money folder
// when the file loads. A successful load sets an icon of 112 by 56 and sets no text.
void Tpos_quick::loadMoneyPictures()
{
    const QString folder = appState().data_folder + u"pict_money/"_s;
    for (int i = 0; i < int(moneyPictures().size()); ++i) {
        QToolButton* button = m_ui.moneyPictures[i];
        QPixmap picture;
        if (picture.load(folder + moneyPictures()[i].file)) {
            button->setIcon(QIcon(picture));
            button->setIconSize(QSize(112, 56));
        } else {
            // A missing picture still leaves a button that says what it adds.
            button->setText(formatNumber(u"#,##0.##"_s, moneyPictures()[i].value));
        }
    }
}

}  // namespace korvel
