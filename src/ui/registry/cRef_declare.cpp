/*
 * Lets the user assign a product, caption and picture to each quick-sale button row of
 * declare_product. One QSqlQueryModel holds every button row and feeds both tab grids, which show
 * the same rows with different columns hidden; a ProductListModel in the side panel supplies the
 * product to pick. Set or Clear copies the current row into m_setting and opens the panel. The
 * caption edit and the product grid then update m_setting, and Save writes it back to the row with
 * the same de_no before re-reading the list. Cancel and a successful save both end in
 * showBrowsing, which empties m_setting.
 */
#include "ui/registry/cRef_declare.h"

#include "core/app/app_state.h"
#include "core/app/dialog_service.h"
#include "core/db/connection.h"
#include "core/pos/product_list_model.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Columns of the button list, in the order they are read.
const QStringList kButtonColumns = {
    u"de_no"_s, u"de_show"_s, u"de_aliase"_s, u"de_pro_no"_s, u"de_pict"_s, u"de_pro_name"_s};
// Caption a cleared button gets; clearing also leaves the product code and name empty, since
// beginSetting copies them only for action "1".
const QString kClearedCaption = u"ว่าง"_s;
// The caption is stored in de_aliase, 15 characters wide.
constexpr int kCaptionWidth = 15;

// Another till holding the file is the only way an update with bound values fails.
const Tr kSaveFailed = sameInAll(u"ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... "_s);

// Every grid made here is read-only, selects whole rows, allows one selected row and has no
// row-number header; its last column stretches to fill the width.
QTableView* makeGrid(QWidget* parent, const QString& name)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

}  // namespace

// Order matters: m_db must exist before createModel hands it to ProductListModel, the grids must
// exist before the models are attached, and applyCaptions runs last so that every named widget can
// be found.
TRef_declare::TRef_declare(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(u"TRef_declare"_s);
    m_db = std::make_unique<Db>(u"TRef_declare"_s);
    createLayout();
    createModel();
    configureWidgets();
    applyCaptions(this, captions());
}

TRef_declare::~TRef_declare() = default;

// Only the exact three-digit code matches: "005" gives "005.jpg", while "5", "017", "021" or an
// empty code, as after a clear, keep currentPicture.
QString TRef_declare::pictureForProduct(const QString& proNo, const QString& currentPicture)
{
    // Products "001" to "020", except "017", have their own button pictures.
    static const QStringList ownPictures = [] {
        QStringList codes;
        // Nineteen codes: 001 to 020 without 017.
        for (int number = 1; number <= 20; ++number) {
            if (number != 17)
                codes << QString::number(number).rightJustified(3, u'0');
        }
        return codes;
    }();
    return ownPictures.contains(proNo) ? proNo + u".jpg"_s : currentPicture;
}

void TRef_declare::createLayout()
{
    m_setProductButton = new QPushButton(this);
    m_setProductButton->setObjectName(u"Button1"_s);
    m_clearButton = new QPushButton(this);
    m_clearButton->setObjectName(u"Button2"_s);
    m_exitButton = new QPushButton(this);
    m_exitButton->setObjectName(u"Button3"_s);

    m_buttonTabs = new QTabWidget(this);
    m_buttonTabs->setObjectName(u"PageControl1"_s);
    auto* page1 = new QWidget;
    page1->setObjectName(u"TabSheet1"_s);
    auto* page2 = new QWidget;
    page2->setObjectName(u"TabSheet2"_s);
    // Both grids get the same model in createModel, each on its own tab page.
    m_firstButtonsGrid = makeGrid(page1, u"DBGrid1"_s);
    m_secondButtonsGrid = makeGrid(page2, u"DBGrid2"_s);
    (new QVBoxLayout(page1))->addWidget(m_firstButtonsGrid);
    (new QVBoxLayout(page2))->addWidget(m_secondButtonsGrid);
    m_buttonTabs->addTab(page1, u"1"_s);
    m_buttonTabs->addTab(page2, u"2"_s);

    m_helpPicture = new QLabel(this);
    m_helpPicture->setObjectName(u"Image1"_s);
    m_helpPicture->setAlignment(Qt::AlignCenter);
    // prepareScreen scales the help picture to this fixed width.
    m_helpPicture->setFixedWidth(340);

    // The panel stays visible until the first show, where prepareScreen calls showBrowsing and so
    // hides it.
    m_settingPanel = new QFrame(this);
    m_settingPanel->setObjectName(u"Panel1"_s);
    m_settingPanel->setFrameShape(QFrame::StyledPanel);
    auto* label1 = new QLabel(m_settingPanel);
    label1->setObjectName(u"Label1"_s);
    m_captionEdit = new QLineEdit(m_settingPanel);
    m_captionEdit->setObjectName(u"Edit1"_s);
    m_productNameEdit = new QLineEdit(m_settingPanel);
    m_productNameEdit->setObjectName(u"Edit2"_s);
    auto* label2 = new QLabel(m_settingPanel);
    label2->setObjectName(u"Label2"_s);
    m_productGrid = makeGrid(m_settingPanel, u"DBGrid3"_s);
    m_saveButton = new QPushButton(m_settingPanel);
    m_saveButton->setObjectName(u"Button4"_s);
    m_cancelButton = new QPushButton(m_settingPanel);
    m_cancelButton->setObjectName(u"Button5"_s);

    auto* panelButtons = new QHBoxLayout;
    panelButtons->addStretch(1);
    panelButtons->addWidget(m_saveButton);
    panelButtons->addWidget(m_cancelButton);
    auto* panelLayout = new QVBoxLayout(m_settingPanel);
    panelLayout->addWidget(label1);
    panelLayout->addWidget(m_captionEdit);
    panelLayout->addWidget(m_productNameEdit);
    panelLayout->addWidget(label2);
    panelLayout->addWidget(m_productGrid, 1);
    panelLayout->addLayout(panelButtons);

    auto* commands = new QHBoxLayout;
    commands->addWidget(m_setProductButton);
    commands->addWidget(m_clearButton);
    commands->addStretch(1);
    commands->addWidget(m_exitButton);

    auto* side = new QVBoxLayout;
    side->addWidget(m_helpPicture);
    side->addWidget(m_settingPanel, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(m_buttonTabs, 1);
    body->addLayout(side);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addLayout(body, 1);
}

void TRef_declare::createModel()
{
    m_buttons = std::make_unique<QSqlQueryModel>();
    m_firstButtonsGrid->setModel(m_buttons.get());
    m_secondButtonsGrid->setModel(m_buttons.get());

    m_products = std::make_unique<ProductListModel>(*m_db);
    const QList<Tr>& titles = columnTitles();
    // The product grid takes titles 2 and 4 of columnTitles, the product number and the product
    // name; its lot and quantity columns are hidden below.
    m_products->setHeaders({caption(titles.at(2)), caption(titles.at(4))});
    m_productGrid->setModel(m_products.get());
    m_productGrid->setColumnHidden(ProductListModel::LotColumn, true);
    m_productGrid->setColumnHidden(ProductListModel::QuantityColumn, true);
}

void TRef_declare::configureWidgets()
{
    resize(1000, 620);
    // The limit also cuts text set by code, which beginSetting relies on.
    m_captionEdit->setMaxLength(kCaptionWidth);
    m_productNameEdit->setReadOnly(true);
    m_settingPanel->setFixedWidth(420);
    m_productGrid->setColumnWidth(ProductListModel::CodeColumn, 130);

    // A tab change re-reads the list, which resets the model and with it the current row, so Set
    // and Clear wait for a new row click.
    connect(m_buttonTabs, &QTabWidget::currentChanged, this, &TRef_declare::buttonTabChanged);
    connect(m_firstButtonsGrid, &QTableView::clicked, this, &TRef_declare::showButtonDetails);
    connect(m_secondButtonsGrid, &QTableView::clicked, this, &TRef_declare::showButtonDetails);
    connect(m_setProductButton, &QPushButton::clicked, this, &TRef_declare::startSettingProduct);
    connect(m_clearButton, &QPushButton::clicked, this, &TRef_declare::startClearing);
    connect(m_exitButton, &QPushButton::clicked, this, &TRef_declare::closeScreen);
    connect(m_captionEdit, &QLineEdit::textChanged, this, &TRef_declare::captionChanged);
    // Enter in the caption moves on to the product name, and Enter there saves, so a setting can
    // be finished from the keyboard.
    connect(m_captionEdit, &QLineEdit::returnPressed, this, [this] { m_productNameEdit->setFocus(); });
    connect(m_productNameEdit, &QLineEdit::returnPressed, this, &TRef_declare::saveSetting);
    connect(m_productGrid, &QTableView::clicked, this, &TRef_declare::productChosen);
    connect(m_saveButton, &QPushButton::clicked, this, &TRef_declare::saveSetting);
    connect(m_cancelButton, &QPushButton::clicked, this, &TRef_declare::cancelSetting);
}

void TRef_declare::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs once: later shows keep the list, the tab and any setting in progress.
    if (!m_activated) {
        m_activated = true;
        prepareScreen();
    }
}

void TRef_declare::prepareScreen()
{
    // The first tab is already current, so this emits no currentChanged, and readButtons is called
    // directly below.
    m_buttonTabs->setCurrentIndex(0);
    showBrowsing();
    QPixmap help(appState().data_folder + u"pict_help.jpg"_s);
    // A missing or unreadable picture file leaves the label empty.
    if (!help.isNull())
        m_helpPicture->setPixmap(help.scaledToWidth(m_helpPicture->width(), Qt::SmoothTransformation));
    readButtons();
    m_products->setOrder(ProductListModel::Order::ByCode);
}

void TRef_declare::readButtons()
{
    // The columns come in kButtonColumns order, which buttonValue depends on.
    m_buttons->setQuery(
        u"select "_s + kButtonColumns.join(u", "_s) + u" from declare_product order by de_no"_s, m_db->handle());
    // All 28 rows at once: the statement ends and holds no lock on the file.
    while (m_buttons->canFetchMore())
        m_buttons->fetchMore();
    const QList<Tr>& titles = columnTitles();
    // Column c takes title c-1, since de_no in column 0 has none: column 3, de_pro_no, gets title
    // 2, the product number.
    for (int column = 1; column < kButtonColumns.size(); ++column)
        m_buttons->setHeaderData(column, Qt::Horizontal, caption(titles.at(column - 1)));
    m_firstButtonsGrid->setColumnHidden(0, true);
    m_secondButtonsGrid->setColumnHidden(0, true);
    m_secondButtonsGrid->setColumnHidden(2, true);  // the second page shows no caption
}

void TRef_declare::buttonTabChanged()
{
    readButtons();
}

QTableView* TRef_declare::currentGrid() const
{
    // Any index but 1 means the first grid.
    return m_buttonTabs->currentIndex() == 1 ? m_secondButtonsGrid : m_firstButtonsGrid;
}

QString TRef_declare::buttonValue(int row, const QString& column) const
{
    // Looks the column up by name; a name not in kButtonColumns gives column -1, an invalid index
    // and so an empty string.
    return m_buttons->data(m_buttons->index(row, kButtonColumns.indexOf(column))).toString();
}

void TRef_declare::showButtonDetails(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    // The picture line shows the full path under data_folder, in the platform's separators.
    const QString folder = QDir::toNativeSeparators(appState().data_folder + u"pict_button/"_s);
    const QStringList lines = {
        u"ชื่อปุ่ม "_s + buttonValue(row, u"de_no"_s).trimmed(),
        u"กำหนดให้ตรงกับรหัสสินค้า "_s + buttonValue(row, u"de_pro_no"_s).trimmed(),
        u"กำหนดให้ตรงกับชื่อสินค้า "_s + buttonValue(row, u"de_pro_name"_s).trimmed(),
        u"กำหนดรูปภาพ โดยเก็บไว้ที่  "_s + folder + buttonValue(row, u"de_pict"_s).trimmed(),
    };
    informText(lines.join(u'\n'));
}

void TRef_declare::startSettingProduct()
{
    beginSetting(u"1"_s);
}

void TRef_declare::startClearing()
{
    beginSetting(u"0"_s);
}

void TRef_declare::closeScreen()
{
    close();
}

void TRef_declare::beginSetting(const QString& action)
{
    const QModelIndex current = currentGrid()->currentIndex();
    // Nothing happens until a row is current in the grid of the shown tab.
    if (!current.isValid())
        return;
    const int row = current.row();
    m_setting = Setting {};
    m_setting.action = action;
    m_setting.row = row;
    m_setting.slot = buttonValue(row, u"de_no"_s);
    m_setting.number = buttonValue(row, u"de_show"_s);
    m_setting.picture = buttonValue(row, u"de_pict"_s);
    // Set starts from the row's product and caption; Clear keeps only the slot, number and picture
    // and takes the cleared caption.
    if (action == u"1"_s) {
        m_setting.proNo = buttonValue(row, u"de_pro_no"_s);
        m_setting.proName = buttonValue(row, u"de_pro_name"_s);
        m_setting.caption = buttonValue(row, u"de_aliase"_s);
    } else {
        m_setting.caption = kClearedCaption;
    }
    // The panel takes the help picture's place while a button is set.
    m_helpPicture->hide();
    m_settingPanel->show();
    for (QPushButton* command : {m_setProductButton, m_clearButton, m_exitButton})
        command->setEnabled(false);
    m_captionEdit->setText(m_setting.caption);
    m_setting.caption = m_captionEdit->text();  // cut to the field's width
    m_productNameEdit->setText(m_setting.proName);
    m_captionEdit->setFocus();
}

void TRef_declare::captionChanged(const QString& text)
{
    // Also fires when code calls setText on the edit, so m_setting.caption always holds the edit's
    // text, already cut to width.
    m_setting.caption = text;
}

void TRef_declare::productChosen(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Picking a product also puts its code in the caption: choosing "005" makes the caption "005",
    // and the save then sets the picture "005.jpg".
    m_setting.proNo = m_products->code(index.row());
    m_setting.proName = m_products->name(index.row());
    m_captionEdit->setText(m_setting.proNo);
    m_productNameEdit->setText(m_setting.proName);
}

void TRef_declare::saveSetting()
{
    // An empty slot means no setting is open, as after showBrowsing.
    if (m_setting.slot.isEmpty())
        return;
    const QString picture = pictureForProduct(m_setting.proNo, m_setting.picture);
    const bool saved = m_db->write(kSaveFailed, [&](Tx& tx) {
        // All six columns are written, and the where clause finds the row by its slot.
        tx.update(u"declare_product"_s,
            Row {{u"de_no"_s, m_setting.slot}, {u"de_show"_s, textValue(m_setting.number)},
                {u"de_aliase"_s, textValue(m_setting.caption)}, {u"de_pro_no"_s, textValue(m_setting.proNo)},
                {u"de_pict"_s, textValue(picture)}, {u"de_pro_name"_s, textValue(m_setting.proName)}},
            u"where de_no = :pde_no"_s, {{u":pde_no"_s, m_setting.slot}});
    });
    if (!saved)
        return;  // the panel stays for another try or Cancel
    // The row is made current again because readButtons resets the model; column 1 is used since
    // column 0 is hidden in both grids. Saving row 3 brings the highlight back to row 3.
    const int row = m_setting.row;
    readButtons();
    currentGrid()->setCurrentIndex(m_buttons->index(row, 1));
    showBrowsing();
}

void TRef_declare::cancelSetting()
{
    showBrowsing();
}

void TRef_declare::showBrowsing()
{
    // Emptying m_setting leaves an empty slot, which makes saveSetting do nothing until the next
    // Set or Clear.
    m_setting = Setting {};
    m_settingPanel->hide();
    m_helpPicture->show();
    for (QPushButton* command : {m_setProductButton, m_clearButton, m_exitButton})
        command->setEnabled(true);
}

}  // namespace korvel
