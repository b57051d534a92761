/*
 * Edits one series of documents, each a header and its lines, for a sale or a purchase party, with
 * a toolbar, header fields, a line grid, totals and side pages for search and party lookup. build
 * creates the widgets, connects them and then activates the window: activate reads the velmsys
 * settings, the staff names, the party list and the navigator's series. Two modes drive the state.
 * m_headerMode is Normal while browsing and Add or Edit while a header is typed; m_lineMode is not
 * Normal while the line panel is open. updateControls derives every enabled and read-only flag
 * from these two modes and from whether a document is shown. The navigator emits documentLoaded
 * into showDocument, which ignores it outside Normal mode. Members such as addHeaderExtras,
 * fillHeaderInput, openLinePanel and showTotalsExtras are called at fixed points in building,
 * showing and saving.
 */
#include "ui/backoffice/document_window.h"

#include "core/app/app_state.h"
#include "core/app/clock.h"
#include "core/app/common_routines.h"
#include "core/app/dialog_service.h"
#include "core/app/number_format.h"
#include "core/db/document_kinds.h"
#include "core/db/numbering.h"
#include "core/db/stock.h"
#include "ui/app/number_delegate.h"
#include "ui/backoffice/document_browser.h"
#include "ui/backoffice/line_panel.h"
#include "ui/registry/pickers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {

// Returns a customer or supplier picker for the party, chosen by salesDocument, plus a staff
// picker opened for that kind of document; each picker returns the chosen code or name, or nullopt
// when nothing was picked.
DocumentPickers registryPickers(bool salesDocument)
{
    DocumentPickers pickers;
    pickers.party = [salesDocument](QWidget* parent) -> std::optional<QString> {
        if (salesDocument) {
            if (const auto customer = pickCustomer(parent))
                return customer->cust_no;
        } else if (const auto supplier = pickSupplier(parent)) {
            return supplier->cust_no;
        }
        return std::nullopt;
    };
    pickers.staff = [salesDocument](QWidget* parent) -> std::optional<QString> {
        const auto use = salesDocument ? StaffPickerUse::SalesDocument : StaffPickerUse::PurchaseDocument;
        if (const auto staff = pickStaffMember(parent, use))
            return staff->sale_name;
        return std::nullopt;
    };
    return pickers;
}
namespace {

const QString kTotalsPattern = u"##,###,##0.00"_s;

QLineEdit* readOnlyBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

// Only a key press of Return or the keypad's Enter counts; every other event, key releases
// included, gives false, so the filter passes it on.
bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The columns of the line grid: the column of the line and its title.
struct GridColumn {
    // The field of the line record this grid column shows.
    QString column;
    Tr title;
    // An amount: fillLineGrid stores it as a double, and configureWidgets gives its column a
    // number delegate.
    bool number = false;
};

// Positions matter: configureWidgets and fillLineGrid walk this list by index, column 1 (pro_name)
// stretches and column 3 (exp_date) is hidden on sale documents.
const QList<GridColumn>& gridColumns()
{
    static const QList<GridColumn> columns {
        {u"pro_no"_s, {u"รหัสสินค้า"_s, u"Product No"_s, {}}},
        {u"pro_name"_s, {u"ชื่อสินค้า"_s, u"Product Name"_s, {}}},
        {u"attrib"_s, {u"Lot No - S/N"_s, u"Lot No - S/N"_s, {}}},
        {u"exp_date"_s, {u"วันสิ้นอายุ"_s, u"Expire"_s, {}}},
        {u"pro_qty"_s, {u"จำนวน"_s, u"Qty"_s, {}}, true},
        {u"pro_unit"_s, {u"หน่วย"_s, u"Unit"_s, {}}},
        {u"unit_price"_s, {u"ราคา/หน่วย"_s, u"Unit Price"_s, {}}, true},
        {u"discount"_s, {u"ลด%"_s, u"Disc %"_s, {}}, true},
        {u"price"_s, {u"จำนวนเงิน"_s, u"Price"_s, {}}, true},
    };
    return columns;
}

}  // namespace

// Nothing is built here, so the caller must call build next. The window deletes itself when
// closed, so no pointer to it may be kept past close.
DocumentWindow::DocumentWindow(int baseKind, const QString& owner, DocumentPickers pickers, QWidget* parent)
    : QWidget(parent, Qt::Window), m_db(owner), m_baseKind(baseKind), m_pickers(std::move(pickers))
{
    setAttribute(Qt::WA_DeleteOnClose);
}

// The order is required: configureWidgets wires widgets that createLayout made, and activate fills
// them and loads the first documents through the connections configureWidgets set up.
void DocumentWindow::build()
{
    createLayout();
    configureWidgets();
    activate();
}

QString DocumentWindow::shownNumber() const
{
    return m_number->text();
}

// ---- Layout ----

QWidget* DocumentWindow::createToolbar()
{
    m_toolbar = new QWidget(this);
    auto* row = new QHBoxLayout(m_toolbar);
    row->setContentsMargins(0, 0, 0, 0);
    m_addButton = namedButton(m_toolbar, u"addDocumentButton"_s);
    m_editButton = namedButton(m_toolbar, u"editDocumentButton"_s);
    m_deleteButton = namedButton(m_toolbar, u"deleteDocumentButton"_s);
    m_postButton = namedButton(m_toolbar, u"postDocumentButton"_s);
    m_cancelButton = namedButton(m_toolbar, u"cancelDocumentButton"_s);
    m_exitButton = namedButton(m_toolbar, u"exitButton"_s);
    m_searchButton = namedButton(m_toolbar, u"searchButton"_s);
    // The exit button is left out of this row and added after the stretch, so it sits at the right
    // end; the print commands and the navigator come between.
    for (QPushButton* b : {m_addButton, m_editButton, m_deleteButton, m_postButton, m_cancelButton, m_searchButton})
        row->addWidget(b);
    addPrintCommands(row);
    m_navigator = new DocumentNavigator(m_db, m_toolbar);
    row->addWidget(m_navigator);
    row->addStretch();
    row->addWidget(m_exitButton);
    return m_toolbar;
}

QWidget* DocumentWindow::createHeader()
{
    auto* header = new QWidget(this);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    m_partyCode = new QLineEdit(header);
    m_partyCode->setObjectName(u"partyCodeBox"_s);
    // Party codes are capped at 13 characters; the reference box below is capped at 20.
    m_partyCode->setMaxLength(13);
    m_partyButton = namedButton(header, u"partyPickerButton"_s);
    m_partyName = readOnlyBox(header, u"partyNameBox"_s);
    m_partyBranch = readOnlyBox(header, u"partyBranchBox"_s);
    m_partyCard = readOnlyBox(header, u"partyTaxIdBox"_s);
    m_partyAddress = readOnlyBox(header, u"partyAddressBox"_s);
    m_partyProvince = readOnlyBox(header, u"partyProvinceBox"_s);
    m_partyZip = readOnlyBox(header, u"partyZipBox"_s);
    m_partyTel = readOnlyBox(header, u"partyTelFaxBox"_s);
    m_number = readOnlyBox(header, u"numberBox"_s);
    m_date = new QLineEdit(header);
    m_date->setObjectName(u"dateBox"_s);
    m_credit = new QComboBox(header);
    m_credit->setObjectName(u"creditList"_s);
    m_dueDate = new QLineEdit(header);
    m_dueDate->setObjectName(u"dueDateBox"_s);
    m_reference = new QLineEdit(header);
    m_reference->setObjectName(u"referenceBox"_s);
    m_reference->setMaxLength(20);
    m_staff = new QComboBox(header);
    m_staff->setObjectName(u"staffList"_s);
    m_staff->setEditable(true);
    m_staffButton = namedButton(header, u"staffPickerButton"_s);
    m_discount = new QLineEdit(header);
    m_discount->setObjectName(u"headerDiscountBox"_s);
    m_discountLabel = namedLabel(header, u"headerDiscountLabel"_s);
    m_picture = namedLabel(header, u"headerPicture"_s);
    m_picture->setFixedSize(120, 80);
    m_picture->setScaledContents(true);

    // Puts a caption, found by name and made the buddy of the field, in `column` and the field in
    // the next column, spanning `span` columns.
    auto add = [&](int row, int column, const QString& name, QWidget* field, int span = 1) {
        QLabel* caption = namedLabel(header, name);
        caption->setBuddy(field);
        grid->addWidget(caption, row, column);
        grid->addWidget(field, row, column + 1, 1, span);
    };
    add(0, 0, u"partyCodeLabel"_s, m_partyCode);
    grid->addWidget(m_partyButton, 0, 2);
    add(0, 3, u"partyNameLabel"_s, m_partyName, 3);
    add(1, 0, u"partyBranchLabel"_s, m_partyBranch);
    add(1, 3, u"partyTaxIdLabel"_s, m_partyCard, 3);
    add(2, 0, u"partyAddressLabel"_s, m_partyAddress, 5);
    add(3, 0, u"partyProvinceLabel"_s, m_partyProvince);
    add(3, 3, u"partyZipLabel"_s, m_partyZip);
    add(3, 5, u"partyTelFaxLabel"_s, m_partyTel);
    add(4, 0, u"numberLabel"_s, m_number);
    add(4, 3, u"dateLabel"_s, m_date);
    add(4, 5, u"creditLabel"_s, m_credit);
    add(5, 0, u"dueDateLabel"_s, m_dueDate);
    add(5, 3, u"referenceLabel"_s, m_reference, 3);
    add(6, 0, u"staffLabel"_s, m_staff);
    grid->addWidget(m_staffButton, 6, 2);
    grid->addWidget(m_discountLabel, 6, 3);
    grid->addWidget(m_discount, 6, 4);
    addHeaderExtras(grid, 7);
    // The picture takes column 8 across rows 0 to 3, to the right of the party fields.
    grid->addWidget(m_picture, 0, 8, 4, 1);
    return header;
}

QWidget* DocumentWindow::createLines()
{
    auto* area = new QWidget(this);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    m_lineGrid = new QTableView(area);
    m_lineGrid->setObjectName(u"lineGrid"_s);
    m_lineGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lineGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is never edited in place; lines change only through the line panel and the line
    // commands.
    m_lineGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lineModel = new QStandardItemModel(this);
    m_lineGrid->setModel(m_lineModel);
    m_lineGrid->setMinimumHeight(140);
    left->addWidget(m_lineGrid, 1);
    // The panel scrolls rather than growing the window past a small screen.
    auto* panelArea = new QScrollArea(area);
    panelArea->setObjectName(u"linePanelArea"_s);
    panelArea->setWidgetResizable(true);
    panelArea->setFrameShape(QFrame::NoFrame);
    panelArea->setWidget(createLinePanel());
    panelArea->setMinimumHeight(160);
    // m_linePanel holds the scroll area rather than the panel, so showing, hiding and the height
    // math act on the whole scrolling region.
    m_linePanel = panelArea;
    m_linePanel->hide();
    left->addWidget(m_linePanel, 2);

    auto* totals = new QGridLayout;
    m_totalValue = namedLabel(area, u"totalValue"_s);
    m_discountValue = namedLabel(area, u"discountValue"_s);
    m_discountValueLabel = namedLabel(area, u"discountValueLabel"_s);
    m_taxValue = namedLabel(area, u"taxValue"_s);
    m_taxValueLabel = namedLabel(area, u"taxValueLabel"_s);
    m_grandValue = namedLabel(area, u"grandTotalValue"_s);
    // The grand total uses the label's own font at twice the point size, in bold.
    QFont big = m_grandValue->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    m_grandValue->setFont(big);
    totals->addWidget(namedLabel(area, u"totalValueLabel"_s), 0, 0);
    totals->addWidget(m_totalValue, 0, 1);
    totals->addWidget(m_discountValueLabel, 1, 0);
    totals->addWidget(m_discountValue, 1, 1);
    totals->addWidget(m_taxValueLabel, 2, 0);
    totals->addWidget(m_taxValue, 2, 1);
    totals->addWidget(namedLabel(area, u"grandTotalLabel"_s), 3, 0);
    totals->addWidget(m_grandValue, 3, 1);
    for (QLabel* value : {m_totalValue, m_discountValue, m_taxValue, m_grandValue})
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addLayout(totals);
    left->addLayout(bottom);

    auto* right = new QVBoxLayout;
    m_lineCommands = new QWidget(area);
    auto* commands = new QVBoxLayout(m_lineCommands);
    commands->setContentsMargins(0, 0, 0, 0);
    m_addLineButton = namedButton(m_lineCommands, u"addLineButton"_s);
    m_editLineButton = namedButton(m_lineCommands, u"editLineButton"_s);
    m_deleteLineButton = namedButton(m_lineCommands, u"deleteLineButton"_s);
    commands->addWidget(m_addLineButton);
    commands->addWidget(m_editLineButton);
    commands->addWidget(m_deleteLineButton);
    addLineCommands(commands);
    right->addWidget(m_lineCommands);
    auto* extras = new QVBoxLayout;
    addTotalsExtras(extras);
    right->addLayout(extras);
    right->addWidget(createPromptPanel());
    right->addStretch();
    row->addLayout(left, 1);
    row->addLayout(right);
    return area;
}

QWidget* DocumentWindow::createPromptPanel()
{
    m_promptPanel = new QFrame(this);
    m_promptPanel->setObjectName(u"promptPanel"_s);
    m_promptPanel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(m_promptPanel);
    m_promptFields = new QWidget(m_promptPanel);
    auto* fields = new QGridLayout(m_promptFields);
    fields->setContentsMargins(0, 0, 0, 0);
    m_promptName = new QLineEdit(m_promptFields);
    m_promptName->setObjectName(u"promptNameBox"_s);
    m_promptPassword = new QLineEdit(m_promptFields);
    m_promptPassword->setObjectName(u"promptPasswordBox"_s);
    m_promptPassword->setEchoMode(QLineEdit::Password);
    QPushButton* submit = namedButton(m_promptFields, u"promptSubmitButton"_s);
    QPushButton* cancel = namedButton(m_promptFields, u"promptCancelButton"_s);
    fields->addWidget(namedLabel(m_promptFields, u"promptNameLabel"_s), 0, 0);
    fields->addWidget(m_promptName, 0, 1);
    fields->addWidget(namedLabel(m_promptFields, u"promptPasswordLabel"_s), 1, 0);
    fields->addWidget(m_promptPassword, 1, 1);
    fields->addWidget(submit, 2, 0);
    fields->addWidget(cancel, 2, 1);
    m_revokeButton = namedButton(m_promptPanel, u"revokeGrantButton"_s);
    layout->addWidget(m_promptFields);
    layout->addWidget(m_revokeButton);
    connect(submit, &QPushButton::clicked, this, &DocumentWindow::submitPrompt);
    connect(cancel, &QPushButton::clicked, this, &DocumentWindow::cancelPrompt);
    connect(m_revokeButton, &QPushButton::clicked, this, &DocumentWindow::revokeGrant);
    m_promptPanel->hide();
    return m_promptPanel;
}

QWidget* DocumentWindow::createPartyPage()
{
    m_partyPage = new QWidget(this);
    m_partyPage->setObjectName(u"partyPage"_s);
    auto* layout = new QVBoxLayout(m_partyPage);
    auto* top = new QHBoxLayout;
    m_partySearchBy = new QComboBox(m_partyPage);
    m_partySearchBy->setObjectName(u"partySearchBy"_s);
    m_partySearchText = new QLineEdit(m_partyPage);
    m_partySearchText->setObjectName(u"partySearchText"_s);
    QPushButton* use = namedButton(m_partyPage, u"partyUseButton"_s);
    QPushButton* cancel = namedButton(m_partyPage, u"partyCancelButton"_s);
    QPushButton* search = namedButton(m_partyPage, u"partySearchButton"_s);
    top->addWidget(namedLabel(m_partyPage, u"partySearchByLabel"_s));
    top->addWidget(m_partySearchBy);
    top->addWidget(m_partySearchText, 1);
    top->addWidget(search);
    top->addWidget(use);
    top->addWidget(cancel);
    m_partyGrid = new QTableView(m_partyPage);
    m_partyGrid->setObjectName(u"partyGrid"_s);
    m_partyGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_partyGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_partyModel = new QStandardItemModel(this);
    m_partyGrid->setModel(m_partyModel);
    layout->addLayout(top);
    layout->addWidget(m_partyGrid, 1);
    connect(use, &QPushButton::clicked, this, &DocumentWindow::usePartyData);
    connect(cancel, &QPushButton::clicked, this, &DocumentWindow::closePartyPage);
    connect(search, &QPushButton::clicked, this, &DocumentWindow::findPartyWhileTyping);
    // A click copies the row's code (search by code, index 0) or name into the search text, ready
    // for Use.
    connect(m_partyGrid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const int column = m_partySearchBy->currentIndex() == 0 ? 0 : 1;
        m_partySearchText->setText(m_partyModel->index(index.row(), column).data().toString());
    });
    return m_partyPage;
}

void DocumentWindow::createLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createToolbar());
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(u"pages"_s);
    m_documentPage = new QWidget(m_pages);
    m_documentPage->setObjectName(u"documentPage"_s);
    auto* page = new QVBoxLayout(m_documentPage);
    page->addWidget(createHeader());
    page->addWidget(createLines(), 1);
    m_pages->addWidget(m_documentPage);
    // The stacked pages are the document, search and party pages; the window switches between them
    // with setCurrentWidget, never by index.
    m_searchPage = new DocumentSearchPage(m_db, *m_navigator, m_pages);
    m_pages->addWidget(m_searchPage);
    m_pages->addWidget(createPartyPage());
    layout->addWidget(m_pages, 1);
}

void DocumentWindow::configureWidgets()
{
    applyCaptions(this, documentWindowCaptions());
    applyCaptions(this, documentBrowserCaptions());
    applyCaptions(this, screenCaptions());
    m_credit->addItems(creditList(screenLang()));
    // Index 0 searches by code and index 1 by name; findPartyWhileTyping, usePartyData and the
    // grid click all test for index 0.
    m_partySearchBy->addItems({caption(Tr {u"รหัส"_s, u"Code"_s, {}}), caption(Tr {u"ชื่อ"_s, u"Name"_s, {}})});
    m_lineModel->setColumnCount(int(gridColumns().size()));
    QStringList titles;
    for (int i = 0; i < gridColumns().size(); ++i) {
        titles << caption(gridColumns()[i].title);
        // Amount columns get a delegate with the grid number pattern of the screen language.
        if (gridColumns()[i].number)
            m_lineGrid->setItemDelegateForColumn(
                i, new NumberFormatDelegate(gridNumberPattern(screenLang()), m_lineGrid));
    }
    m_lineModel->setHorizontalHeaderLabels(titles);
    m_lineGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    connect(m_addButton, &QPushButton::clicked, this, &DocumentWindow::addDocument);
    connect(m_editButton, &QPushButton::clicked, this, &DocumentWindow::editDocument);
    connect(m_deleteButton, &QPushButton::clicked, this, &DocumentWindow::deleteDocument);
    connect(m_postButton, &QPushButton::clicked, this, &DocumentWindow::saveDocument);
    connect(m_cancelButton, &QPushButton::clicked, this, &DocumentWindow::cancelDocument);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_searchButton, &QPushButton::clicked, this, &DocumentWindow::openSearch);
    connect(m_addLineButton, &QPushButton::clicked, this, &DocumentWindow::addLine);
    connect(m_editLineButton, &QPushButton::clicked, this, &DocumentWindow::editLine);
    connect(m_deleteLineButton, &QPushButton::clicked, this, &DocumentWindow::deleteSelectedLine);
    connect(m_partyButton, &QPushButton::clicked, this, &DocumentWindow::pickParty);
    connect(m_staffButton, &QPushButton::clicked, this, &DocumentWindow::pickStaff);
    // activated fires only on a user's choice, so showing a stored document's credit term does not
    // recompute its due date.
    connect(m_credit, &QComboBox::activated, this, &DocumentWindow::creditChosen);
    connect(m_date, &QLineEdit::editingFinished, this, &DocumentWindow::recomputeDueDate);
    connect(m_navigator, &DocumentNavigator::documentLoaded, this, &DocumentWindow::showDocument);
    // A reloaded list only refreshes the controls, since Edit, Delete and printing depend on
    // whether a document is shown.
    connect(m_navigator, &DocumentNavigator::listLoaded, this, [this](bool) { updateControls(); });
    connect(m_searchPage, &DocumentSearchPage::closed, this, [this] { m_pages->setCurrentWidget(m_documentPage); });
    // The navigator reads the number shown through this callback rather than holding its own copy.
    m_navigator->setShownNumber([this] { return m_number->text(); });
    // Enter in these five widgets is handled by eventFilter.
    for (QObject* watched :
        {static_cast<QObject*>(m_partyCode), static_cast<QObject*>(m_credit), static_cast<QObject*>(m_promptName),
            static_cast<QObject*>(m_promptPassword), static_cast<QObject*>(m_partySearchText)})
        watched->installEventFilter(this);
}

// ---- Activation ----

void DocumentWindow::activate()
{
    // The rules for the base kind decide sale or purchase, VAT or not, and which party table is
    // used.
    m_rules = documentRulesFor(m_db, m_baseKind);
    QSqlQuery settings = m_db.select(u"select * from velmsys"_s);
    // Only the first velmsys row is read; with no row, line5, view1, skin_rent and the business
    // name stay empty.
    if (settings.next()) {
        m_settingsLine5 = settings.value(u"line5"_s).toString();
        m_view1 = settings.value(u"view1"_s).toString();
        m_skinRent = settings.value(u"skin_rent"_s).toString();
        m_businessName = settings.value(u"of_name"_s).toString();
    }
    // The settings query is released before the next select on the same connection.
    settings.finish();
    QSqlQuery staff = m_db.select(u"select sale_no, sale_name from sale order by sale_name"_s);
    // Only the names (column 1) are kept, in name order. Each run appends to m_staffNames, so
    // activate is meant to run once, from build.
    while (staff.next())
        m_staffNames << staff.value(1).toString();
    m_staff->addItems(m_staffNames);
    // The business picture is optional; without the file the label stays empty.
    const QString picture = appState().data_folder + u"business.jpg"_s;
    if (QFile::exists(picture))
        m_picture->setPixmap(QPixmap(picture));
    // VAT documents show the tax total instead of the header discount box and the discount total.
    m_discount->setVisible(!m_rules.isVat());
    m_discountLabel->setVisible(!m_rules.isVat());
    m_discountValue->setVisible(!m_rules.isVat());
    m_discountValueLabel->setVisible(!m_rules.isVat());
    m_taxValue->setVisible(m_rules.isVat());
    m_taxValueLabel->setVisible(m_rules.isVat());
    setWindowTitle(windowCaption());

    const DocumentKind& kind = m_rules.documentKind();
    // Suppliers come from supply and customers from customer; both tables are read through cust_no
    // and cust_name.
    const QString partyTable = kind.party == Party::Supplier ? u"supply"_s : u"customer"_s;
    QSqlQuery parties = m_db.select(u"select cust_no, cust_name from "_s + partyTable + u" order by cust_no"_s);
    m_partyModel->setHorizontalHeaderLabels(kind.party == Party::Supplier
                                                ? QStringList {caption(Tr {u"รหัสผู้ขาย"_s, u"Supplier No"_s, {}}),
                                                    caption(Tr {u"ชื่อผู้ขาย"_s, u"Supplier Name"_s, {}})}
                                                : QStringList {caption(Tr {u"รหัสลูกค้า"_s, u"Customer No"_s, {}}),
                                                    caption(Tr {u"ชื่อลูกค้า"_s, u"Customer Name"_s, {}})});
    // The whole party list is loaded once here; the party page searches this model in memory.
    while (parties.next()) {
        auto* code = new QStandardItem(parties.value(0).toString());
        auto* name = new QStandardItem(parties.value(1).toString());
        m_partyModel->appendRow({code, name});
    }
    // The series is set and browsing enabled before load, so the documents load emits reach
    // showDocument and are not dropped.
    m_navigator->setSeries(m_rules.kind, documentHead(m_db, m_rules.kind));
    setHeaderMode(Mode::Normal);
    m_navigator->load();
    // An empty series is cleared explicitly into a blank form.
    if (m_navigator->count() == 0)
        showDocument(LoadedDocument {});
}

// ---- Modes ----

void DocumentWindow::setHeaderMode(Mode mode)
{
    // The navigator browses only in Normal mode; the controls are then recomputed before
    // headerModeChanged runs.
    m_headerMode = mode;
    m_navigator->setBrowsing(mode == Mode::Normal);
    updateControls();
    headerModeChanged();
}

void DocumentWindow::setLineMode(Mode mode)
{
    m_lineMode = mode;
    updateControls();
}

void DocumentWindow::updateControls()
{
    const bool browsing = m_headerMode == Mode::Normal;
    const bool panelOpen = m_lineMode != Mode::Normal;
    // While the line panel is open the whole toolbar is disabled, so the document cannot change
    // under a line being edited.
    m_toolbar->setEnabled(!panelOpen);
    m_navigator->setEnabled(browsing);
    m_addButton->setEnabled(browsing);
    // Edit, Delete, printing and the line commands need a shown document, tracked by m_header.
    m_editButton->setEnabled(browsing && m_header.has_value());
    m_deleteButton->setEnabled(browsing && m_header.has_value());
    m_exitButton->setEnabled(browsing);
    m_searchButton->setEnabled(browsing);
    setPrintEnabled(browsing && m_header.has_value());
    m_postButton->setEnabled(!browsing);
    m_cancelButton->setEnabled(!browsing);
    m_partyButton->setEnabled(!browsing);
    m_staffButton->setEnabled(!browsing);
    // The line commands are hidden while a header is typed, and disabled while the panel is open.
    m_lineCommands->setVisible(browsing);
    m_lineCommands->setEnabled(browsing && !panelOpen && m_header.has_value());
    m_partyCode->setReadOnly(browsing);
    m_date->setReadOnly(browsing);
    m_credit->setEnabled(!browsing);
    // The due date can be typed only while editing with the credit list at kTypedDueTerm; every
    // other term gets its date from recomputeDueDate.
    m_dueDate->setReadOnly(browsing || m_credit->currentIndex() != kTypedDueTerm);
    m_reference->setReadOnly(browsing);
    m_staff->setEnabled(!browsing);
    m_discount->setReadOnly(browsing);
}

// ---- Showing a document ----

void DocumentWindow::showDocument(const LoadedDocument& document)
{
    // While a header is being added or edited, loaded documents are ignored so they cannot
    // overwrite what the user typed.
    if (m_headerMode != Mode::Normal)
        return;
    m_header.reset();
    m_lines.clear();
    // A missing document clears the header, the party, the grid and the totals, computed from an
    // empty set.
    if (!document.found) {
        clearHeader();
        m_party = {};
        showParty(m_party);
        fillLineGrid();
        showTotals({});
        showHeaderExtras(std::nullopt);
        updateControls();
        return;
    }
    m_header = DocumentHeader::fromRecord(document.header);
    m_lines = document.lines;
    const DocumentHeader& h = *m_header;
    DocumentParty party;
    // The registered party supplies the address, phone and terms; code, name and tax card come
    // from the document, so the form shows what the document holds even when the registry has
    // changed.
    if (const auto registered = readParty(u"cust_no = :pvalue"_s, h.cust_no))
        party = *registered;
    party.code = h.cust_no;
    party.name = h.cust_name;
    party.card = h.cust_card;
    m_party = party;
    showParty(party);
    m_number->setText(h.inv_no);
    m_date->setText(h.inv_date);
    // A credit term not in the list gives -1, leaving no selection.
    m_credit->setCurrentIndex(creditPosition(h.cust_cre).value_or(-1));
    m_dueDate->setText(h.due_date);
    m_reference->setText(h.ref_order);
    m_staff->setEditText(h.sale_name);
    m_discount->setText(h.discount.toText());
    fillLineGrid();
    QList<TotalsLine> lines;
    for (const QSqlRecord& line : m_lines)
        lines.append(totalsLineOf(line));
    // The totals are recomputed from the lines with the header's discount and earn, rather than
    // read from the header.
    showTotals(documentTotals(m_rules, lines, h.discount, h.earn));
    showHeaderExtras(m_header);
    updateControls();
}

void DocumentWindow::reloadShown()
{
    const QString number = m_number->text();
    // A blank form has no number, so there is nothing to reload.
    if (number.isEmpty())
        return;
    showDocument(loadDocument(m_db, m_rules.documentKind(), number));
}

void DocumentWindow::fillLineGrid()
{
    // Row i of the grid always matches m_lines[i]; currentLine and lineSaved rely on this.
    m_lineModel->removeRows(0, m_lineModel->rowCount());
    for (const QSqlRecord& line : m_lines) {
        QList<QStandardItem*> items;
        for (const GridColumn& column : gridColumns()) {
            auto* item = new QStandardItem;
            const QVariant value = line.value(column.column);
            // Amounts go through Money into a double for the delegate; other fields keep their
            // stored value.
            item->setData(column.number ? QVariant(Money::fromVariant(value).toDouble()) : value, Qt::DisplayRole);
            items << item;
        }
        m_lineModel->appendRow(items);
    }
    m_lineGrid->setColumnHidden(3, m_rules.isSale());
}

void DocumentWindow::showTotals(const DocumentTotals& totals)
{
    // The last totals shown are kept in m_totals for later use by the window.
    m_totals = totals;
    m_totalValue->setText(formatNumber(kTotalsPattern, totals.total));
    m_discountValue->setText(formatNumber(kTotalsPattern, totals.discount));
    m_taxValue->setText(formatNumber(kTotalsPattern, totals.tax));
    m_grandValue->setText(formatNumber(kTotalsPattern, totals.sumTotal));
    showTotalsExtras(totals);
}

void DocumentWindow::clearHeader()
{
    for (QLineEdit* box : {m_partyCode, m_partyName, m_partyBranch, m_partyCard, m_partyAddress, m_partyProvince,
             m_partyZip, m_partyTel, m_number, m_date, m_dueDate, m_reference})
        box->clear();
    m_credit->setCurrentIndex(-1);
    m_staff->setEditText(QString());
    // The header discount resets to "0" rather than to an empty box.
    m_discount->setText(u"0"_s);
}

void DocumentWindow::showParty(const DocumentParty& party)
{
    m_partyCode->setText(party.code);
    m_partyName->setText(party.name);
    m_partyBranch->setText(party.branch);
    m_partyCard->setText(party.card);
    // The address joins add1 and add2 with a space. Empty phone numbers are dropped, so tel "02
    // 123" with no fax shows "02 123", and both show "02 123 / 02 456".
    m_partyAddress->setText(QStringList {party.add1, party.add2}.join(u' ').trimmed());
    m_partyProvince->setText(party.add4);
    m_partyZip->setText(party.zip);
    QStringList numbers {party.tel.trimmed(), party.fax.trimmed()};
    numbers.removeAll(QString());
    m_partyTel->setText(numbers.join(u" / "_s));
}

std::optional<QSqlRecord> DocumentWindow::currentLine() const
{
    // No selection gives row -1, which returns nullopt like a row past the lines.
    const int row = m_lineGrid->currentIndex().row();
    if (row < 0 || row >= m_lines.size())
        return std::nullopt;
    return m_lines[row];
}

Money DocumentWindow::moneyIn(const QLineEdit* box)
{
    // Empty or unreadable text counts as zero.
    return Money::fromText(box->text()).value_or(Money());
}

Money DocumentWindow::typedDiscount() const
{
    return moneyIn(m_discount);
}

// ---- The party ----

std::optional<DocumentParty> DocumentWindow::readParty(const QString& where, const QString& value)
{
    const QString table = m_rules.documentKind().party == Party::Supplier ? u"supply"_s : u"customer"_s;
    // `where` is pasted into the SQL text and only `value` is bound as :pvalue, so callers pass
    // fixed conditions. When several rows match, the lowest cust_no wins.
    QSqlQuery query = m_db.select(u"select cust_no, cust_name, cust_card, cust_birth, cust_add1, cust_add2, cust_attn, "
                                  u"cust_add4, cust_zip, cust_tel, cust_fax, cust_cre, cust_disc, cust_group from "_s
                                      + table + u" where "_s + where + u" order by cust_no limit 1"_s,
        {{u":pvalue"_s, value}});
    if (!query.next())
        return std::nullopt;
    DocumentParty party;
    party.code = query.value(0).toString();
    party.name = query.value(1).toString();
    party.card = query.value(2).toString();
    party.birth = query.value(3).toString();
    party.add1 = query.value(4).toString();
    party.add2 = query.value(5).toString();
    // The cust_attn field fills the branch box.
    party.branch = query.value(6).toString();
    party.add4 = query.value(7).toString();
    party.zip = query.value(8).toString();
    party.tel = query.value(9).toString();
    party.fax = query.value(10).toString();
    party.credit = query.value(11).toString();
    party.discount = Money::fromVariant(query.value(12));
    party.group = query.value(13).toString();
    return party;
}

void DocumentWindow::lookUpParty()
{
    if (m_headerMode == Mode::Normal)
        return;
    // Code "+" is ignored, and a blank code opens the party page for a search instead of a lookup.
    const QString code = m_partyCode->text();
    if (code == u"+"_s)
        return;
    if (code.trimmed().isEmpty()) {
        openPartyPage();
        return;
    }
    const auto party = readParty(u"cust_no = :pvalue"_s, code);
    // An unknown code is cleared and focused again so the user can retype it.
    if (!party) {
        informText(u"ไม่พบ รหัสลูกค้านี้.."_s);
        m_partyCode->clear();
        m_partyCode->setFocus();
        return;
    }
    m_party = *party;
    showParty(*party);
    // VAT documents and sale documents start with no header discount; only a non-VAT purchase
    // takes the party's discount.
    m_discount->setText(m_rules.isVat() ? u"0"_s : (m_rules.isSale() ? u"0"_s : party->discount.toText()));
    // A credit term the list lacks keeps the current selection; the due date is then recomputed
    // from it.
    if (const auto position = creditPosition(party->credit))
        m_credit->setCurrentIndex(*position);
    recomputeDueDate();
    m_reference->clear();
    partyChosen(*party);
    updateControls();
}

void DocumentWindow::pickParty()
{
    // Pickers work only while adding or editing, and only when one was supplied.
    if (m_headerMode == Mode::Normal || !m_pickers.party)
        return;
    if (const auto code = m_pickers.party(this)) {
        m_partyCode->setText(*code);
        lookUpParty();
    }
}

void DocumentWindow::pickStaff()
{
    if (m_headerMode == Mode::Normal || !m_pickers.staff)
        return;
    if (const auto name = m_pickers.staff(this)) {
        m_staff->setEditText(*name);
        // With skin_rent "1" the user is reminded that the bill still has to be saved or
        // cancelled.
        if (m_skinRent == u"1"_s) {
            inform(Tr {u"กดปุ่มบันทึก (ด้านบน)  หากต้องการบันทึกข้อมูลบิลใบนี้ หรือ กดปุ่มไม่บีนทึก (ด้านบน)  หากไม่ต้องการบีนทึกบิลใบนี้  ..."_s,
                u"Click Button Save or Cancel (on top) To Save or Cancel This Bill..."_s,
                u"ກົດປຸ່ມ ບັນທຶກ ດ້ານບົນ ຫາກຕ້ອງການ ບັນທຶກບິນໃບນີ້ ຫຮືອກົດປຸ່ມໄມ່ບັນທຶກ ດ້ານບົນ ຫາກໄມ່ຕ້ອງກາຮບັນທຶກ ບິນໃບນີ້..."_s});
        }
    }
}

void DocumentWindow::creditChosen()
{
    recomputeDueDate();
    updateControls();
}

void DocumentWindow::recomputeDueDate()
{
    if (m_headerMode == Mode::Normal)
        return;
    const int position = m_credit->currentIndex();
    // With no selection, or the typed term, the due date is left as typed.
    if (position < 0 || position == kTypedDueTerm)
        return;
    // The due date is derived from the date text and the credit list position.
    m_dueDate->setText(documentDueDate(m_date->text(), position));
}

void DocumentWindow::openPartyPage()
{
    m_partySearchText->clear();
    m_pages->setCurrentWidget(m_partyPage);
    m_partySearchText->setFocus();
}

void DocumentWindow::findPartyWhileTyping()
{
    const QString text = m_partySearchText->text();
    const bool byCode = m_partySearchBy->currentIndex() == 0;
    for (int row = 0; row < m_partyModel->rowCount(); ++row) {
        const QString value = m_partyModel->index(row, byCode ? 0 : 1).data().toString();
        // By code the match is exact but ignores case; by name it is a case-sensitive prefix. The
        // first match is selected, and with none the selection stays.
        if (byCode ? value.compare(text, Qt::CaseInsensitive) == 0 : value.startsWith(text)) {
            m_partyGrid->setCurrentIndex(m_partyModel->index(row, 0));
            return;
        }
    }
}

void DocumentWindow::usePartyData()
{
    const QString text = m_partySearchText->text();
    const bool byCode = m_partySearchBy->currentIndex() == 0;
    // The name is a pattern the user types ("Som%"), bound as a value; letter
    // case does not count, on either engine.
    const auto party = readParty(byCode ? u"cust_no = :pvalue"_s : u"lower(cust_name) like lower(:pvalue)"_s, text);
    // Either way the window returns to the document page before reporting.
    m_pages->setCurrentWidget(m_documentPage);
    if (!party) {
        inform(Tr {u"ไม่พบ รหัสลูกค้านี้.."_s, u"Cannot find Data.."_s, {}});
        m_partyCode->clear();
        return;
    }
    m_partyCode->setText(party->code);
    // lookUpParty reads the party again by code and applies its discount, credit term and due
    // date.
    lookUpParty();
}

void DocumentWindow::closePartyPage()
{
    m_pages->setCurrentWidget(m_documentPage);
}

// ---- Toolbar ----

void DocumentWindow::addDocument()
{
    // The shown document is dropped before Add mode, so updateControls treats the form as empty.
    m_header.reset();
    m_lines.clear();
    setHeaderMode(Mode::Add);
    clearHeader();
    m_party = {};
    startHeaderExtras();
    // A temporary number stands until saving, when saveDocument replaces it with the stored
    // number.
    m_number->setText(temporaryNumber());
    const QDateTime now = currentDateTime();
    m_date->setText(now.toString(u"dd/MM/yyyy"_s));
    // The time is taken once, when adding starts, and saved as the document's time.
    m_newTime = PadTimeText(now.toString(u"hh:mm:ss"_s));
    m_staff->setEditText(appState().user_staff_name);
    fillLineGrid();
    showTotals({});
    // A new document shows a blank grand total rather than a zero.
    m_grandValue->clear();
    updateControls();
    m_partyCode->setFocus();
    // With new_doc_pickers "1" the party and staff pickers open at once, then focus goes to Save.
    if (appState().new_doc_pickers == u"1"_s && m_pickers.party) {
        pickParty();
        pickStaff();
        m_postButton->setFocus();
    }
}

void DocumentWindow::editDocument()
{
    if (!m_header)
        return;
    setHeaderMode(Mode::Edit);
    m_staff->setFocus();
}

void DocumentWindow::saveDocument()
{
    if (m_headerMode == Mode::Normal)
        return;
    HeaderInput input;
    input.cust_no = m_partyCode->text().trimmed();
    input.cust_name = m_partyName->text();
    input.cust_card = m_partyCard->text();
    input.cust_birth = m_party.birth;
    input.inv_date = m_date->text().trimmed();
    input.inv_time = m_newTime;
    // The credit position is filled only when a term is selected, so checkHeader can report a
    // missing one.
    if (m_credit->currentIndex() >= 0)
        input.creditPosition = m_credit->currentIndex();
    input.typedDueDate = m_dueDate->text();
    input.ref_order = m_reference->text();
    input.sale_name = m_staff->currentText().trimmed();
    input.discount = typedDiscount();
    fillHeaderInput(input);

    const HeaderProblem problem = checkHeader(input);
    if (problem != HeaderProblem::None) {
        // The document page is brought back so the field that gets focus is visible.
        m_pages->setCurrentWidget(m_documentPage);
        inform(headerProblemMessage(m_rules, problem));
        switch (problem) {
        case HeaderProblem::Date: m_date->setFocus(); break;
        case HeaderProblem::Credit: m_credit->setFocus(); break;
        case HeaderProblem::Staff: m_staff->setFocus(); break;
        default: m_partyCode->setFocus(); break;
        }
        return;
    }
    NumberPlan plan;
    // A number is planned only when adding; an unusable plan stops before anything is written.
    if (m_headerMode == Mode::Add) {
        plan = planNextNumber(m_db, m_rules.kind);
        if (!plan.usable) {
            informText(u"ไม่สามารถบันทึกข้อมูลได้..."_s);
            return;
        }
    }
    // Adding passes no stored header; editing passes the shown one for saveHeader to update.
    const std::optional<DocumentHeader> stored = m_headerMode == Mode::Add ? std::nullopt : m_header;
    const SaveHeaderResult saved = saveHeader(m_db, m_rules, input, stored, &plan, documentLockMessage());
    // When the save fails the window stays in its mode, so the user can try again or cancel.
    if (!saved.saved)
        return;
    const bool added = m_headerMode == Mode::Add;
    m_number->setText(saved.number);
    // Normal mode comes first, or showDocument would ignore the reloaded document.
    setHeaderMode(Mode::Normal);
    // The navigator reloads its list and keeps its place at the saved number.
    m_navigator->reloadKeeping(saved.number);
    showDocument(loadDocument(m_db, m_rules.documentKind(), saved.number));
    if (added) {
        inform(Tr {u"กดปุ่มเพิ่มสินค้า (ด้านขวา)  หากต้องการเพิ่มสินค้าให้กับบิลใบนี้..."_s,
            u"Click Button Add Product (on right) To add Product in Bill..."_s,
            u"ກົດປຸ່ມເພິ່ມສິນຄ້າ ດ້ານຂວາ ຫາກຕ້ອງກາຮເພິ່ມສິນຄ້າໃຫ້ກັບບິນໃບນີ້..."_s});
    }
}

void DocumentWindow::cancelDocument()
{
    // Cancelling discards the typed values: Normal mode first, then a reload shows the stored
    // document again.
    setHeaderMode(Mode::Normal);
    m_navigator->load();
    if (m_navigator->count() == 0)
        showDocument(LoadedDocument {});
}

void DocumentWindow::deleteDocument()
{
    if (!m_header)
        return;
    const QString number = m_header->inv_no;
    // Deletion asks twice, and a document with lines is refused between the two questions.
    const Answer first =
        ask(sameInAll(u"การลบ จะลบใบสำคัญออกจากระบบ อาจทำให้เลขใบสำคัญกระโดดไม่ต่อเนื่องได้... ยืนยันการลบหรือไม่ ? "_s));
    if (first != Answer::Yes)
        return;
    if (!m_lines.isEmpty()) {
        informText(u"มีข้อมูลรายละเอียดอยู่ ต้องลบข้อมูลออกก่อน..."_s);
        return;
    }
    if (ask(sameInAll(u"ยืนยันการลบใบสำคัญ .. "_s)) != Answer::Yes) {
        // Declining the second question calls resyncCounters before returning.
        resyncCounters(m_db);
        return;
    }
    // korvel:: names the free function, not this member of the same name.
    switch (korvel::deleteDocument(m_db, m_rules, number)) {
    case DeleteDocumentResult::Deleted: break;
    case DeleteDocumentResult::HasLines: informText(u"มีข้อมูลรายละเอียดอยู่ ต้องลบข้อมูลออกก่อน..."_s); return;
    case DeleteDocumentResult::Failed: inform(documentLockMessage()); return;
    }
    m_navigator->load();
    if (m_navigator->count() == 0)
        showDocument(LoadedDocument {});
}

void DocumentWindow::openSearch()
{
    m_pages->setCurrentWidget(m_searchPage);
}

// ---- Lines ----

void DocumentWindow::addLine()
{
    // Lines can be added only to a saved document shown while browsing.
    if (!m_header || m_headerMode != Mode::Normal)
        return;
    setLineMode(Mode::Add);
    showLinePanel();
    openLinePanel(std::nullopt);
}

void DocumentWindow::showLinePanel()
{
    m_linePanel->show();
    // The window grows to show the whole panel where the screen has room;
    // on a smaller screen the panel scrolls.
    if (const QScreen* screen = this->screen()) {
        // The title bar height is the frame's height minus the client's. The window grows toward
        // its size hint capped by the screen's room less that bar, and never shrinks.
        const int titleBar = frameGeometry().height() - geometry().height();
        const int room = screen->availableGeometry().height() - titleBar;
        const int wanted = qMin(sizeHint().height(), room);
        if (wanted > height())
            resize(width(), wanted);
    }
}

void DocumentWindow::editLine()
{
    if (!m_header || m_headerMode != Mode::Normal)
        return;
    const auto line = currentLine();
    if (!line) {
        inform(Tr {u"ไม่มีรายการแก้ไข..."_s, u"No data..."_s, {}});
        return;
    }
    // Without a grant the prompt opens and the command stops; the user repeats it after
    // authorising.
    if (!changeGranted())
        return;
    setLineMode(Mode::Edit);
    showLinePanel();
    openLinePanel(line);
}

void DocumentWindow::deleteSelectedLine()
{
    if (!m_header || m_headerMode != Mode::Normal)
        return;
    const auto line = currentLine();
    if (!line) {
        inform(Tr {u"ไม่มีรายการลบ..."_s, u"No Data..."_s, {}});
        return;
    }
    if (!changeGranted())
        return;
    LineInput named;
    named.pro_no = line->value(u"pro_no"_s).toString();
    named.attrib = line->value(u"attrib"_s).toString();
    auto refuseLotStock = [&] { showLineProblem(LineProblem::LotStockTooLow, named); };
    // On goods received, a posted line (stk_post 2) is refused when its lot's stock is below the
    // line's quantity.
    if (m_rules.isGoodsReceived() && qRound(line->value(u"stk_post"_s).toDouble()) == 2
        && lotStock(m_db, named.pro_no, named.attrib) < Money::fromVariant(line->value(u"pro_qty"_s))) {
        refuseLotStock();
        return;
    }
    if (ask(Tr {u"ต้องการลบข้อมูลนี้ ?"_s, u"Confirm Delete ?"_s, u"ຍືນຍິນກາຮລບ ?"_s}) != Answer::Yes)
        return;
    // The line is deleted by its auto id, within the shown document's number.
    switch (korvel::deleteLine(m_db, m_rules, m_header->inv_no, line->value(u"auto"_s).toLongLong())) {
    case DeleteLineResult::Deleted:
        // Success returns here so the document is not reloaded twice.
        reloadShown();
        inform(Tr {u"ลบรายการแล้ว..."_s, u"Deleted..."_s, {}});
        return;
    case DeleteLineResult::LotStockTooLow: refuseLotStock(); break;
    case DeleteLineResult::NotFound:
    case DeleteLineResult::Failed:
        inform(Tr {u"ไม่สามารถดำเนินการได้...กดแก้ไช แล้วทำรายการนี้ใหม่..."_s, u"Not Complete ... Try again."_s, {}});
        break;
    }
    // After a refusal or failure the reload shows what the database now holds.
    reloadShown();
}

void DocumentWindow::closeLinePanel()
{
    m_linePanel->hide();
    setLineMode(Mode::Normal);
}

void DocumentWindow::lineSaved(qint64 autoId)
{
    reloadShown();
    // After the reload the saved line is selected again by its auto id; if several match, the last
    // wins.
    for (int row = 0; row < m_lines.size(); ++row) {
        if (m_lines[row].value(u"auto"_s).toLongLong() == autoId)
            m_lineGrid->setCurrentIndex(m_lineModel->index(row, 0));
    }
}

void DocumentWindow::listReceivedLots(QListWidget* list, const QString& proNo)
{
    list->clear();
    if (proNo.isEmpty())
        return;
    for (const QString& lot : receivedLots(m_db, proNo)) {
        // Each item shows the lot with its stock in parentheses, and keeps the bare lot under
        // UserRole.
        auto* item = new QListWidgetItem(lot + u"   ("_s + lotStock(m_db, proNo, lot).toText() + u")"_s);
        item->setData(Qt::UserRole, lot);
        list->addItem(item);
    }
}

void DocumentWindow::listEarlierPrices(QListWidget* list, const QString& proNo)
{
    list->clear();
    if (proNo.isEmpty())
        return;
    // The earlier prices are for this product and the party now chosen.
    for (const Money& price : earlierPrices(m_db, m_rules, proNo, m_party.code))
        list->addItem(price.toText());
}

void DocumentWindow::productNotFound()
{
    inform(Tr {u"ไม่พบสินค้านี้..."_s, u"Product not found..."_s, u"ບໍ່ພົບສິນຄ້ານີ້..."_s});
}

void DocumentWindow::showLineProblem(LineProblem problem, const LineInput& input)
{
    // A write failure shows the lock message in its Thai text only.
    if (problem == LineProblem::WriteFailed) {
        informText(documentLockMessage().th);
        return;
    }
    if (const auto message = lineProblemMessage(m_rules, problem, input))
        inform(*message);
}

// ---- The authorisation prompt ----

bool DocumentWindow::changeGranted()
{
    // The grant lives in the application state, so it also holds in other windows until cancelled
    // or revoked.
    if (appState().edit_granted == 1)
        return true;
    m_promptFields->show();
    m_revokeButton->hide();
    m_promptPanel->show();
    m_promptName->clear();
    m_promptPassword->clear();
    m_promptName->setFocus();
    return false;
}

void DocumentWindow::submitPrompt()
{
    // A refused name and password keep the prompt open with focus on the name.
    if (!authoriseDocumentChange(m_db, m_rules, m_promptName->text(), m_promptPassword->text())) {
        informText(u"ไม่พบข้อมูลผู้มีอำนาจนี้..."_s);
        m_promptName->setFocus();
        return;
    }
    appState().edit_granted = 1;
    // After a grant the panel stays open with only the revoke button.
    m_promptPassword->clear();
    m_promptFields->hide();
    m_revokeButton->show();
}

void DocumentWindow::cancelPrompt()
{
    // Cancelling the prompt also clears any earlier grant.
    appState().edit_granted = 0;
    m_promptPanel->hide();
}

void DocumentWindow::revokeGrant()
{
    appState().edit_granted = 0;
    m_promptPanel->hide();
}

// ---- Events ----

bool DocumentWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in a watched widget is consumed; other events and widgets go to the default filter.
    if (isEnter(event)) {
        if (watched == m_partyCode) {
            lookUpParty();
            return true;
        }
        if (watched == m_credit) {
            // Enter on the credit list recomputes the due date and moves on to it.
            recomputeDueDate();
            m_dueDate->setFocus();
            return true;
        }
        if (watched == m_promptName) {
            m_promptPassword->setFocus();
            return true;
        }
        if (watched == m_promptPassword) {
            submitPrompt();
            return true;
        }
        if (watched == m_partySearchText) {
            findPartyWhileTyping();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DocumentWindow::closeEvent(QCloseEvent* event)
{
    // Closing while adding or editing asks first: Yes discards the typed header through
    // cancelDocument and closes, any other answer keeps the window open.
    if (m_headerMode != Mode::Normal) {
        const Answer answer = ask(Tr {u"บิลใบนี้ยังไม่ได้บันทึก ต้องการปิดหน้านี้โดยไม่บันทึกหรือไม่ ?"_s,
            u"This bill is not saved. Close without saving ?"_s, u"ບິນໃບນີ້ຍັງບໍ່ໄດ້ບັນທຶກ ຕ້ອງການປິດໂດຍບໍ່ບັນທຶກບໍ ?"_s});
        if (answer != Answer::Yes) {
            event->ignore();
            return;
        }
        cancelDocument();
    }
    event->accept();
}

}  // namespace korvel
