/*
 * Maintains product sets and their lines in one window. A set, made of a code and a name, is
 * browsed, added, edited or deleted in the left part. The selected set's product lines are added,
 * edited or deleted through a side panel that searches the product list. Two separate modes drive
 * the screen: m_setMode for the set fields and m_lineMode for the panel; starting a set edit first
 * cancels any open line edit, and while a set is edited the lines area switches to an empty page.
 * Data flows one way: readSets reloads m_sets and calls showSet, which refreshes the fields and
 * navigator and calls showLines, which rereads m_lines from the database.
 */
#include "ui/registry/cfsuit_product.h"

#include "core/app/dialog_service.h"
#include "core/db/connection.h"
#include "core/pos/product_list_model.h"
#include "ui/app/captions.h"
#include "ui/pos/till_models.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {

// The captions of the screen (cfsuit_product_texts.cpp).
QList<Caption> setEditorCaptions();
// Headings for the line grid, whose rows showLines builds with eight cells in this order: code,
// name, quantity, unit, group, unit price, amount and stock cut.
QList<Tr> setLineHeadings();
// Index 1 of these choices orders and searches the product list by name, and any other index by
// code; the first two entries also head the product grid's columns in createModel.
QList<Tr> setSearchChoices();

namespace {

const Tr kDeleteQuestion {u"ต้องการลบข้อมูลนี้ ?"_s, u"Delete ?"_s, u"ต้องการลบข้อมูลนี้ ?"_s};
const Tr kDuplicate = sameInAll(u"รหัสซ้ำ..."_s);
const Tr kDeleted = sameInAll(u"ลบรายการสำเร็จ..."_s);
const Tr kNoSetName {u"ไม่มีรายชื่อสินค้าจักเป็นชุด..."_s, u"No Product sets Name..."_s, u"No Product sets Name..."_s};

// Creates a push button without text, with the given object name, owned by parent and already
// appended to layout.
QPushButton* button(QWidget* parent, QBoxLayout* layout, const QString& name)
{
    auto* created = new QPushButton(parent);
    created->setObjectName(name);
    layout->addWidget(created);
    return created;
}

QLabel* label(QWidget* parent, const QString& name)
{
    auto* created = new QLabel(parent);
    created->setObjectName(name);
    return created;
}

// Every grid on the screen is read-only and selects one whole row at a time, so
// currentIndex().row() names a single record.
void prepareGrid(QTableView* grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
}

}  // namespace

// The order matters: the models need the grids made by createLayout, the connections need both,
// and setEditing(false) sets every button to the browsing state before readSets loads the sets and
// shows the first.
Tfsuit_product::Tfsuit_product(QWidget* parent)
    : QWidget(parent, Qt::Window), m_db(std::make_unique<Db>(u"Tfsuit_product"_s))
{
    setObjectName(u"Tfsuit_product"_s);
    createLayout();
    createModel();
    configureWidgets();
    applyCaptions(this, setEditorCaptions());
    m_productPanel->hide();
    setEditing(false);
    readSets({});
}

Tfsuit_product::~Tfsuit_product()
{
    // The children outlive the screen's members: their focus leaving as
    // they close must reach no handler of it.
    for (QWidget* widget : findChildren<QWidget*>()) {
        widget->removeEventFilter(this);
        QObject::disconnect(widget, nullptr, this, nullptr);
    }
}

void Tfsuit_product::createLayout()
{
    // The sets: navigator, grid, code and name, commands.
    auto* navigator = new QHBoxLayout;
    // The navigator buttons get fixed arrow texts here and are kept at most 48 pixels wide.
    const auto navigatorButton = [&](QPushButton*& target, const QString& name, const QString& text) {
        target = button(this, navigator, name);
        target->setText(text);
        target->setMaximumWidth(48);
    };
    navigatorButton(m_firstButton, u"NavFirst"_s, u"|<"_s);
    navigatorButton(m_priorButton, u"NavPrior"_s, u"<"_s);
    navigatorButton(m_nextButton, u"NavNext"_s, u">"_s);
    navigatorButton(m_lastButton, u"NavLast"_s, u">|"_s);
    navigator->addStretch();

    m_setGrid = new QTableView(this);
    m_setGrid->setObjectName(u"DBGridSuit"_s);
    prepareGrid(m_setGrid);
    m_setGrid->setMaximumHeight(160);

    auto* fields = new QGridLayout;
    m_code = new QLineEdit(this);
    m_code->setObjectName(u"EditSuitNo"_s);
    m_code->setMaxLength(15);
    m_name = new QLineEdit(this);
    m_name->setObjectName(u"EditSuitName"_s);
    m_name->setMaxLength(80);
    fields->addWidget(label(this, u"LabelSuitNo"_s), 0, 0);
    fields->addWidget(m_code, 0, 1);
    fields->addWidget(label(this, u"LabelSuitName"_s), 1, 0);
    fields->addWidget(m_name, 1, 1);

    auto* commands = new QHBoxLayout;
    m_addButton = button(this, commands, u"BitBtnAdd"_s);
    m_editButton = button(this, commands, u"BitBtnEdit"_s);
    m_deleteButton = button(this, commands, u"BitBtnDelete"_s);
    m_printButton = button(this, commands, u"BitBtnPrint"_s);
    m_cancelButton = button(this, commands, u"BitBtnCancel"_s);
    m_saveButton = button(this, commands, u"BitBtnSave"_s);
    commands->addStretch();
    m_exitButton = button(this, commands, u"BitBtnExit"_s);

    // The lines, or an empty page while a set is edited.
    m_linesArea = new QStackedWidget(this);
    auto* linesPage = new QWidget(m_linesArea);
    linesPage->setObjectName(u"PageLines"_s);
    auto* lines = new QVBoxLayout(linesPage);
    lines->setContentsMargins(0, 0, 0, 0);
    auto* current = new QHBoxLayout;
    m_lineCode = label(linesPage, u"LabelLineCode"_s);
    m_lineName = label(linesPage, u"LabelLineName"_s);
    current->addWidget(m_lineCode);
    current->addWidget(m_lineName, 1);
    m_lineGrid = new QTableView(linesPage);
    m_lineGrid->setObjectName(u"DBGridLines"_s);
    prepareGrid(m_lineGrid);
    auto* lineCommands = new QHBoxLayout;
    m_lineAddButton = button(linesPage, lineCommands, u"BitBtnLineAdd"_s);
    m_lineEditButton = button(linesPage, lineCommands, u"BitBtnLineEdit"_s);
    m_lineDeleteButton = button(linesPage, lineCommands, u"BitBtnLineDelete"_s);
    lineCommands->addStretch();
    lines->addLayout(current);
    lines->addWidget(m_lineGrid, 1);
    lines->addLayout(lineCommands);
    auto* emptyPage = new QWidget(m_linesArea);
    emptyPage->setObjectName(u"PageEmpty"_s);
    // The pages are added in this order so index 0 is the lines page and index 1 the empty page;
    // setEditing switches between those two indexes.
    m_linesArea->addWidget(linesPage);
    m_linesArea->addWidget(emptyPage);

    // The product panel of a line.
    m_productPanel = new QFrame(this);
    m_productPanel->setObjectName(u"PanelProduct"_s);
    m_productPanel->setFrameShape(QFrame::StyledPanel);
    m_productPanel->setMinimumWidth(380);
    auto* panel = new QVBoxLayout(m_productPanel);
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(label(m_productPanel, u"LabelSearchBy"_s));
    m_searchChoice = new QComboBox(m_productPanel);
    m_searchChoice->setObjectName(u"ComboSearchBy"_s);
    for (const Tr& choice : setSearchChoices())
        m_searchChoice->addItem(caption(choice));
    choiceRow->addWidget(m_searchChoice, 1);
    m_search = new QLineEdit(m_productPanel);
    m_search->setObjectName(u"EditSearch"_s);
    m_productGrid = new QTableView(m_productPanel);
    m_productGrid->setObjectName(u"GridProducts"_s);
    prepareGrid(m_productGrid);
    auto* product = new QGridLayout;
    // Puts a caption label in column 0 and a value label, stored into value, in column 1 of the
    // row; rows 0 to 5 are read-only product facts that loadProduct fills.
    const auto shownField = [&](int row, const QString& captionName, QLabel*& value, const QString& valueName) {
        product->addWidget(label(m_productPanel, captionName), row, 0);
        value = label(m_productPanel, valueName);
        product->addWidget(value, row, 1);
    };
    shownField(0, u"LabelPanelCode"_s, m_productCode, u"LabelProductCode"_s);
    shownField(1, u"LabelPanelName"_s, m_productName, u"LabelProductName"_s);
    shownField(2, u"LabelPanelUnit"_s, m_productUnit, u"LabelProductUnit"_s);
    shownField(3, u"LabelPanelGroup"_s, m_productGroup, u"LabelProductGroup"_s);
    shownField(4, u"LabelPanelTax"_s, m_productTax, u"LabelProductTax"_s);
    shownField(5, u"LabelPanelStock"_s, m_productStock, u"LabelProductStock"_s);
    m_quantity = new QLineEdit(m_productPanel);
    m_quantity->setObjectName(u"EditQty"_s);
    m_price = new QLineEdit(m_productPanel);
    m_price->setObjectName(u"EditPrice"_s);
    for (QLineEdit* number : {m_quantity, m_price})
        number->setAlignment(Qt::AlignRight);
    // Rows 6 and 7 hold the only editable fields of the panel, quantity and price, which saveLine
    // sends as typed.
    product->addWidget(label(m_productPanel, u"LabelPanelQty"_s), 6, 0);
    product->addWidget(m_quantity, 6, 1);
    product->addWidget(label(m_productPanel, u"LabelPanelPrice"_s), 7, 0);
    product->addWidget(m_price, 7, 1);
    auto* panelCommands = new QHBoxLayout;
    panelCommands->addStretch();
    m_lineCancelButton = button(m_productPanel, panelCommands, u"BitBtnLineCancel"_s);
    m_lineSaveButton = button(m_productPanel, panelCommands, u"BitBtnLineSave"_s);
    panel->addLayout(choiceRow);
    panel->addWidget(m_search);
    panel->addWidget(m_productGrid, 1);
    panel->addLayout(product);
    panel->addLayout(panelCommands);

    auto* left = new QVBoxLayout;
    left->addLayout(navigator);
    left->addWidget(m_setGrid);
    left->addLayout(fields);
    left->addLayout(commands);
    left->addWidget(m_linesArea, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(m_productPanel);
    resize(1100, 640);
}

void Tfsuit_product::createModel()
{
    // Two columns, matching the code and name pair readSets puts in each row.
    m_setModel = new TextRowsModel({Tr {u"รหัสชุดสินค้า"_s, u"Productsets ID."_s, u"Productsets ID."_s},
                                       Tr {u"ชื่อชุดสินค้า"_s, u"Productsets Name"_s, u"Productsets Name"_s}},
        screenLang(), this);
    m_setGrid->setModel(m_setModel);
    m_lineModel = new TextRowsModel(setLineHeadings(), screenLang(), this);
    m_lineGrid->setModel(m_lineModel);
    // The product list reads through this screen's Db and is held by m_products rather than by a
    // Qt parent; the grid only borrows it.
    m_products = std::make_unique<ProductListModel>(*m_db);
    m_products->setHeaders({caption(setSearchChoices()[0]), caption(setSearchChoices()[1])});
    m_productGrid->setModel(m_products.get());
    // The picker hides the lot and quantity columns, and the code column gets a fixed 130 pixels.
    m_productGrid->setColumnHidden(ProductListModel::LotColumn, true);
    m_productGrid->setColumnHidden(ProductListModel::QuantityColumn, true);
    m_productGrid->setColumnWidth(ProductListModel::CodeColumn, 130);
}

void Tfsuit_product::configureWidgets()
{
    connect(m_firstButton, &QPushButton::clicked, this, [this] { showSet(0); });
    // Prior and next clamp their target into range; with no sets, next and last pass -1, which
    // showSet turns into no selection.
    connect(m_priorButton, &QPushButton::clicked, this, [this] { showSet(qMax(0, m_setRow - 1)); });
    connect(m_nextButton, &QPushButton::clicked, this, [this] { showSet(qMin(int(m_sets.size()) - 1, m_setRow + 1)); });
    connect(m_lastButton, &QPushButton::clicked, this, [this] { showSet(int(m_sets.size()) - 1); });
    // A click on the set grid only moves to another set while the set is not being edited.
    connect(m_setGrid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (m_setMode == Mode::Normal)
            showSet(index.row());
    });
    connect(m_lineGrid, &QTableView::clicked, this, [this] { showCurrentLine(); });
    connect(m_addButton, &QPushButton::clicked, this, &Tfsuit_product::addSet);
    connect(m_editButton, &QPushButton::clicked, this, &Tfsuit_product::editSet);
    connect(m_deleteButton, &QPushButton::clicked, this, &Tfsuit_product::deleteSet);
    connect(m_saveButton, &QPushButton::clicked, this, &Tfsuit_product::saveSet);
    connect(m_cancelButton, &QPushButton::clicked, this, &Tfsuit_product::cancelSet);
    // Print has no output of its own.
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    // editingFinished fires on Return and on focus loss, so the duplicate check runs both when the
    // user presses Return and when they tab away.
    connect(m_code, &QLineEdit::editingFinished, this, &Tfsuit_product::checkCodeLeft);
    connect(m_code, &QLineEdit::returnPressed, this, [this] { m_name->setFocus(); });
    // Return in the name field saves only while a set is being added or edited.
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        if (m_setMode != Mode::Normal)
            saveSet();
    });
    connect(m_lineAddButton, &QPushButton::clicked, this, &Tfsuit_product::addLine);
    connect(m_lineEditButton, &QPushButton::clicked, this, &Tfsuit_product::editLine);
    connect(m_lineDeleteButton, &QPushButton::clicked, this, &Tfsuit_product::deleteLine);
    connect(m_lineSaveButton, &QPushButton::clicked, this, &Tfsuit_product::saveLine);
    connect(m_lineCancelButton, &QPushButton::clicked, this, &Tfsuit_product::cancelLine);
    connect(m_searchChoice, &QComboBox::currentIndexChanged, this, &Tfsuit_product::searchChoiceChanged);
    connect(m_search, &QLineEdit::returnPressed, this, &Tfsuit_product::searchEntered);
    connect(m_productGrid, &QTableView::clicked, this,
        [this](const QModelIndex& index) { productRowClicked(index.row()); });
    // A double-click loads the product and then puts the cursor on the quantity with its text
    // selected, ready to be typed over.
    connect(m_productGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        productRowClicked(index.row());
        m_quantity->setFocus();
        m_quantity->selectAll();
    });
    connect(m_quantity, &QLineEdit::returnPressed, this, [this] { m_price->setFocus(); });
    // Return moves from quantity to price and from price to saving, so a line can be entered
    // without the mouse.
    connect(m_price, &QLineEdit::returnPressed, this, &Tfsuit_product::saveLine);
    // An empty quantity is 1, an empty price 0.
    m_quantity->installEventFilter(this);
    m_price->installEventFilter(this);
}

QString Tfsuit_product::currentSetCode() const
{
    // Gives a null QString when no set is selected; deleteSet relies on isNull and addLine on
    // isEmpty.
    return m_setRow >= 0 && m_setRow < m_sets.size() ? m_sets[m_setRow].first : QString();
}

// ---- Sets ----

void Tfsuit_product::readSets(const QString& codeToShow)
{
    // The korvel:: prefix calls the free function, which the member of the same name would
    // otherwise hide.
    m_sets = korvel::readSets(*m_db);
    QList<QStringList> rows;
    // The first set is shown unless codeToShow matches a code: after set X is saved, X is selected
    // again; with no sets the row is -1.
    int row = m_sets.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_sets.size(); ++i) {
        rows.append({m_sets[i].first, m_sets[i].second});
        if (m_sets[i].first == codeToShow)
            row = i;
    }
    m_setModel->setRows(rows);
    showSet(row);
}

void Tfsuit_product::showSet(int row)
{
    // Any row out of range, including -1, clears the selection and the code and name fields.
    m_setRow = row >= 0 && row < m_sets.size() ? row : -1;
    m_code->setText(m_setRow >= 0 ? m_sets[m_setRow].first : QString());
    m_name->setText(m_setRow >= 0 ? m_sets[m_setRow].second : QString());
    if (m_setRow >= 0)
        m_setGrid->selectRow(m_setRow);
    // First and prior are enabled only past row 0, next and last only before the last row: with 3
    // sets at row 2, only first and prior are enabled.
    m_firstButton->setEnabled(m_setRow > 0);
    m_priorButton->setEnabled(m_setRow > 0);
    m_nextButton->setEnabled(m_setRow >= 0 && m_setRow < m_sets.size() - 1);
    m_lastButton->setEnabled(m_setRow >= 0 && m_setRow < m_sets.size() - 1);
    // While a set is edited, setEditing owns the edit and delete buttons, so they are left alone
    // here.
    if (m_setMode == Mode::Normal) {
        m_editButton->setEnabled(m_setRow >= 0);
        m_deleteButton->setEnabled(m_setRow >= 0);
    }
    showLines(std::nullopt);
}

void Tfsuit_product::showLines(std::optional<qint64> lineToShow)
{
    // The lines are read again from the database on every call.
    m_lines = readSetLines(*m_db, currentSetCode());
    QList<QStringList> rows;
    int current = m_lines.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_lines.size(); ++i) {
        const SetLine& line = m_lines[i];
        // The seventh cell is quantity times unit price: 3 at 12.50 shows 37.50.
        rows.append({line.pro_no, line.pro_name, line.pro_qty.toText(), line.pro_unit, line.pro_group,
            line.unit_price.toFixed(2), (line.pro_qty * line.unit_price).toFixed(2), line.cut_stock});
        // lineToShow is the autoId of a line just saved, which keeps it selected; otherwise the
        // first line becomes current.
        if (lineToShow && line.autoId == *lineToShow)
            current = i;
    }
    m_lineModel->setRows(rows);
    if (current >= 0)
        m_lineGrid->selectRow(current);
    showCurrentLine();
    // Line buttons are enabled only while no line is being added or edited.
    setLineButtons(m_lineMode == Mode::Normal);
}

void Tfsuit_product::showCurrentLine()
{
    // Without a current row, or with a row past the end of m_lines, the line labels are cleared.
    const int row = m_lineGrid->currentIndex().isValid() ? m_lineGrid->currentIndex().row() : -1;
    const bool any = row >= 0 && row < m_lines.size();
    m_lineCode->setText(any ? m_lines[row].pro_no : QString());
    m_lineName->setText(any ? m_lines[row].pro_name : QString());
}

void Tfsuit_product::setEditing(bool editing)
{
    // While editing, every browsing control and the set grid are disabled, and only Save and
    // Cancel are enabled.
    for (QPushButton* browsing : {m_addButton, m_editButton, m_deleteButton, m_printButton, m_firstButton,
             m_priorButton, m_nextButton, m_lastButton})
        browsing->setEnabled(!editing);
    m_setGrid->setEnabled(!editing);
    m_saveButton->setEnabled(editing);
    m_cancelButton->setEnabled(editing);
    m_exitButton->setEnabled(!editing);
    // The code is writable only while adding, so the code of an existing set cannot change in Edit
    // mode.
    m_code->setReadOnly(!editing || m_setMode != Mode::Add);
    m_name->setReadOnly(!editing);
    m_linesArea->setCurrentIndex(editing ? 1 : 0);
    // Leaving edit mode restores the edit and delete buttons for the current row and shows the
    // stored set again, which drops any code and name typed but not saved.
    if (!editing) {
        m_editButton->setEnabled(m_setRow >= 0);
        m_deleteButton->setEnabled(m_setRow >= 0);
        showSet(m_setRow);
    }
}

void Tfsuit_product::setLineButtons(bool enabled)
{
    // Add needs a selected set; edit and delete need a current line.
    const bool hasSet = m_setRow >= 0;
    const bool hasLine = m_lineGrid->currentIndex().isValid() && !m_lines.isEmpty();
    m_lineAddButton->setEnabled(enabled && hasSet);
    m_lineEditButton->setEnabled(enabled && hasLine);
    m_lineDeleteButton->setEnabled(enabled && hasLine);
}

void Tfsuit_product::addSet()
{
    // An open line edit is cancelled first, hiding the product panel, since the lines page is
    // replaced by the empty page while a set is edited.
    if (m_lineMode != Mode::Normal)
        cancelLine();
    // The mode is set before setEditing because setEditing reads it to decide whether the code
    // field becomes writable.
    m_setMode = Mode::Add;
    setEditing(true);
    m_code->clear();
    m_name->clear();
    m_code->setFocus();
}

void Tfsuit_product::editSet()
{
    // Without a selected set there is nothing to edit.
    if (m_setRow < 0)
        return;
    if (m_lineMode != Mode::Normal)
        cancelLine();
    m_setMode = Mode::Edit;
    setEditing(true);
    m_name->setFocus();
}

void Tfsuit_product::checkCodeLeft()
{
    // Runs each time the code field finishes editing, but checks only in Add mode; a code already
    // stored is reported and cleared so the user types another.
    if (m_setMode != Mode::Add)
        return;
    const QString code = m_code->text();
    if (!code.isEmpty() && setExists(*m_db, code)) {
        inform(kDuplicate);
        m_code->clear();
        m_code->setFocus();
        return;
    }
}

void Tfsuit_product::saveSet()
{
    if (m_setMode == Mode::Normal)
        return;
    const QString code = m_code->text();
    // The last argument tells saveSet whether to add a set or update one; outcome.key is read as a
    // set code and selected again after the reload.
    const RegistryOutcome outcome = korvel::saveSet(*m_db, code, m_name->text(), m_setMode == Mode::Add);
    if (!outcome) {
        // The typed code and name stay for the user to correct.
        inform(outcome.message);
        // Focus goes back to the code only when the failing column is suit_no and the code is
        // writable, that is in Add mode.
        if (outcome.column == u"suit_no"_s && m_setMode == Mode::Add)
            m_code->setFocus();
        return;
    }
    // The mode returns to Normal before setEditing(false), so the code field turns read-only and
    // showSet's browsing branch runs.
    m_setMode = Mode::Normal;
    setEditing(false);
    readSets(outcome.key);
}

void Tfsuit_product::cancelSet()
{
    // Nothing is written; setEditing(false) shows the stored set again, which drops the typed
    // text.
    m_setMode = Mode::Normal;
    setEditing(false);
}

void Tfsuit_product::deleteSet()
{
    const QString code = currentSetCode();
    if (code.isNull())
        return;
    // m_lines holds the current set's lines, so a set that still has lines cannot be deleted until
    // they are removed one by one.
    if (!m_lines.isEmpty()) {
        inform(sameInAll(u"ต้องลบรายการสินค้าย่อย ออกให้หมดก่อน..."_s));
        return;
    }
    if (askBeforeDeleting(kDeleteQuestion) != Answer::Yes)
        return;
    const RegistryOutcome outcome = korvel::deleteSet(*m_db, code);
    if (!outcome) {
        inform(outcome.message);
        return;
    }
    // After the delete, the list is read again and the first remaining set, if any, is shown.
    readSets({});
    inform(kDeleted);
}

// ---- Lines ----

void Tfsuit_product::addLine()
{
    if (currentSetCode().isEmpty()) {
        inform(kNoSetName);
        return;
    }
    // A new line starts with no product loaded, quantity 1 and price 0; choosing a product then
    // replaces the price with that product's sale price.
    m_lineMode = Mode::Add;
    m_lineCode->clear();
    m_lineName->clear();
    setLineButtons(false);
    m_productPanel->show();
    openProductList();
    m_quantity->setText(u"1"_s);
    m_price->setText(u"0"_s);
    m_search->clear();
    m_search->setFocus();
}

void Tfsuit_product::editLine()
{
    const int row = m_lineGrid->currentIndex().row();
    if (row < 0 || row >= m_lines.size())
        return;
    m_lineMode = Mode::Edit;
    setLineButtons(false);
    m_productPanel->show();
    {
        // The choice is forced to code without triggering searchChoiceChanged, so the list is
        // ordered by code before findPrefix looks for the line's product code.
        const QSignalBlocker blocker(m_searchChoice);
        m_searchChoice->setCurrentIndex(0);
    }
    openProductList();
    const int productRow = m_products->findPrefix(m_lines[row].pro_no);
    if (productRow >= 0) {
        m_productGrid->selectRow(productRow);
        m_productGrid->scrollTo(m_products->index(productRow, 0));
    }
    // In Edit mode loadProduct fills quantity and price from the line itself, not from the
    // product's sale price.
    loadProduct(m_lines[row].pro_no);
    m_quantity->setFocus();
}

void Tfsuit_product::deleteLine()
{
    const int row = m_lineGrid->currentIndex().row();
    if (row < 0 || row >= m_lines.size())
        return;
    if (askBeforeDeleting(kDeleteQuestion) != Answer::Yes)
        return;
    const RegistryOutcome outcome = deleteSetLine(*m_db, m_lines[row].autoId);
    if (!outcome)
        inform(outcome.message);
    // The lines are read again even when the delete fails, so the grid matches what is stored.
    showLines(std::nullopt);
}

// Orders the product list by the current search choice and forgets any loaded product, so nothing
// is saved as the product until loadProduct succeeds.
void Tfsuit_product::openProductList()
{
    m_products->setOrder(
        m_searchChoice->currentIndex() == 1 ? ProductListModel::Order::ByName : ProductListModel::Order::ByCode);
    m_loadedProduct.clear();
    for (QLabel* shown : {m_productCode, m_productName, m_productUnit, m_productGroup, m_productTax, m_productStock})
        shown->clear();
}

void Tfsuit_product::searchChoiceChanged()
{
    // Changes are ignored while no line is being edited; otherwise the list is reordered and the
    // product now first in it is loaded.
    if (m_lineMode == Mode::Normal)
        return;
    openProductList();
    if (m_products->rowCount() > 0) {
        m_productGrid->selectRow(0);
        loadProduct(m_products->code(0));
    }
    m_search->clear();
    m_search->setFocus();
}

void Tfsuit_product::searchEntered()
{
    // When no product starts with the typed text, the selection stays where it was and that row's
    // product is loaded again, which in Add mode resets quantity to 1 and price to the sale price.
    const int row = m_products->findPrefix(m_search->text());
    if (row >= 0) {
        m_productGrid->selectRow(row);
        m_productGrid->scrollTo(m_products->index(row, 0));
    }
    const QModelIndex current = m_productGrid->currentIndex();
    if (current.isValid())
        loadProduct(m_products->code(current.row()));
}

void Tfsuit_product::productRowClicked(int row)
{
    if (row < 0)
        return;
    const QSignalBlocker blocker(m_search);
    // The search box shows the clicked product's name when searching by name and its code
    // otherwise.
    m_search->setText(m_searchChoice->currentIndex() == 1 ? m_products->name(row) : m_products->code(row));
    loadProduct(m_products->code(row));
}

void Tfsuit_product::loadProduct(const QString& proNo)
{
    auto query = m_db->trySelect(u"select pro_no, pro_name, pro_unit, pro_group, tax_rate, cut_stock, pro_sprice "
                                 u"from product where pro_no = :pcode"_s,
        {{u":pcode"_s, proNo}});
    // An unknown code or a failed query leaves the panel and m_loadedProduct as they were.
    if (!query || !query->next())
        return;
    // m_loadedProduct, taken from the database row rather than from the typed search text, is the
    // product that saveLine stores.
    m_loadedProduct = query->value(0).toString();
    m_productCode->setText(m_loadedProduct);
    m_productName->setText(query->value(1).toString());
    m_productUnit->setText(query->value(2).toString());
    m_productGroup->setText(query->value(3).toString());
    m_productTax->setText(Money::fromVariant(query->value(4)).toText());
    m_productStock->setText(query->value(5).toString());
    const Money salePrice = Money::fromVariant(query->value(6));
    query->finish();
    const int row = m_lineGrid->currentIndex().row();
    // In Edit mode the line keeps its own quantity and price; otherwise a product selling at 25.00
    // gives quantity 1 and price 25.00.
    if (m_lineMode == Mode::Edit && row >= 0 && row < m_lines.size()) {
        m_quantity->setText(m_lines[row].pro_qty.toText());
        m_price->setText(m_lines[row].unit_price.toText());
    } else {
        m_quantity->setText(u"1"_s);
        m_price->setText(salePrice.toText());
    }
    const QSignalBlocker blocker(m_search);
    m_search->setText(m_searchChoice->currentIndex() == 1 ? m_productName->text() : m_loadedProduct);
}

void Tfsuit_product::saveLine()
{
    if (m_lineMode == Mode::Normal)
        return;
    // autoId stays empty to add a line; it is set to the current line's id to update that line.
    SetLineInput input {currentSetCode(), m_loadedProduct, m_quantity->text(), m_price->text(), std::nullopt};
    const int row = m_lineGrid->currentIndex().row();
    if (m_lineMode == Mode::Edit && row >= 0 && row < m_lines.size())
        input.autoId = m_lines[row].autoId;
    const RegistryOutcome outcome = saveSetLine(*m_db, input);
    if (!outcome) {
        // The panel stays open with what was typed.
        inform(outcome.message);
        // outcome.column is looked up as an object name among the panel's children, and a match
        // gets the focus.
        if (QWidget* at = m_productPanel->findChild<QWidget*>(outcome.column))
            at->setFocus();
        return;
    }
    m_productPanel->hide();
    m_lineMode = Mode::Normal;
    // outcome.key is read as the saved line's autoId so showLines selects that line.
    showLines(outcome.key.toLongLong());
}

void Tfsuit_product::cancelLine()
{
    // Nothing is written; the panel's contents stay until the next openProductList clears them.
    m_lineMode = Mode::Normal;
    m_productPanel->hide();
    setLineButtons(true);
}

bool Tfsuit_product::eventFilter(QObject* watched, QEvent* event)
{
    // When quantity or price loses focus while empty, it is refilled with 1 or 0; the event is
    // still passed on, not consumed.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_quantity && m_quantity->text().trimmed().isEmpty())
            m_quantity->setText(u"1"_s);
        else if (watched == m_price && m_price->text().trimmed().isEmpty())
            m_price->setText(u"0"_s);
    }
    return QWidget::eventFilter(watched, event);
}

void Tfsuit_product::keyPressEvent(QKeyEvent* event)
{
    // Escape cancels the innermost edit, the line before the set, and is consumed even when
    // nothing is being edited.
    if (event->key() == Qt::Key_Escape) {
        if (m_lineMode != Mode::Normal)
            cancelLine();
        else if (m_setMode != Mode::Normal)
            cancelSet();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace korvel
