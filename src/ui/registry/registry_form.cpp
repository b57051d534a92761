/*
 * A generic registry screen driven by a RegistryScreen description. It builds one control for each
 * described column, browses the table's rows by key through a RegistryListModel, and adds, edits,
 * deletes and searches records. m_mode (Normal, Add, Edit) and m_row are the shared state from
 * which setEditing and updateCommands derive every button's enabled state. Screens built on it are
 * called through recordShown, addStarted, editStarted, enterPressed, recordSaved and
 * editingDropped at fixed points, and can extend the layout with addCommand, addSidePanel and
 * addPage. In picker mode, closing stores the shown key and emits closed.
 */
#include "ui/registry/registry_form.h"

#include "core/app/dialog_service.h"
#include "core/db/connection.h"
#include "core/registry/registry_list_model.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

const Tr kCancelled {u"ข้อมูล ถูกยกเลิก... "_s, u"Cancle Data... "_s, {}};
const Tr kDeleteQuestion {u"ต้องการลบข้อมูลนี้ ?"_s, u"Delete ?"_s, u"ต้องการลบข้อมูลนี้ ?"_s};
const Tr kProtectedEdit {
    u"รหัส 0 ไม่สามารถ ลบ แก้ไข รหัส ได้..."_s, u"Code 0 cannot Edit or Delete..."_s, u"รหัส 0 ไม่สามารถ ลบ แก้ไข รหัส ได้..."_s};
const Tr kBadGrade {u"เกรดไม่ถูกต้อง..."_s, u"เกรดไม่ถูกต้อง..."_s, u"เกรดไม่ถูกต้อง..."_s};
const Tr kStaffAccounts {u"รหัสพนักงานนี้ ใช้กับผู้ใช้งาน: %1  ต้องการดำเนินการต่อ ?"_s,
    u"This staff code is used by the login accounts: %1  Continue ?"_s, u"ລະຫັດພະນັກງານນີ້ ໃຊ້ກັບຜູ້ໃຊ້: %1  ດຳເນີນການຕໍ່ ?"_s};
const Tr kRowOf {u"รายการ %1 จาก %2"_s, u"Row %1 of %2"_s, u"ລາຍການ %1 ຈາກ %2"_s};
const Tr kDataError = sameInAll(u"ข้อมูลผิดพลาด <Data Error>"_s);
// Grades accepted in cust_group; the empty entry lets the field be left blank, since
// checkGradeLeft accepts it.
const QStringList kGrades {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u""_s};

// Fills %1 in each language. A null English or Lao text stays null instead of becoming text, so
// that language stays absent.
Tr withArg(const Tr& text, const QString& value)
{
    return Tr {text.th.arg(value), text.en.isNull() ? QString() : text.en.arg(value),
        text.lo.isNull() ? QString() : text.lo.arg(value)};
}

}  // namespace

// The order matters: the layout creates every widget that the model and the connections use, and
// captions are applied only after each widget has its object name.
RegistryForm::RegistryForm(RegistryScreen screen, QWidget* parent)
    : QWidget(parent, Qt::Window), m_screen(std::move(screen)), m_db(std::make_unique<Db>(m_screen.objectName))
{
    setObjectName(m_screen.objectName);
    createLayout();
    createModel();
    configureWidgets();
    applyCaptions(this, m_screen.captions);
    m_exitButton->setText(caption(m_screen.exitCaption));
    m_searchPage->hide();
    setEditing(false);
    // Opens on the first row, or on no row when the table is empty, which clears the fields.
    if (m_list->rowCount() > 0)
        showRow(0);
    else
        showRow(-1);
}

RegistryForm::~RegistryForm()
{
    // The children outlive this part of the window: their focus leaving as
    // they close must reach no handler of it.
    for (QWidget* widget : findChildren<QWidget*>()) {
        widget->removeEventFilter(this);
        QObject::disconnect(widget, nullptr, this, nullptr);
    }
}

QWidget* RegistryForm::createControl(const RegistryControl& control)
{
    const RegistryField* field = m_screen.table->field(control.column);
    // A column without a field entry, or with a maxLength of 0, leaves the control without a
    // length limit.
    const int maxLength = field ? field->maxLength : 0;
    QWidget* widget = nullptr;
    switch (control.kind) {
    case RegistryControl::Kind::Line: {
        auto* line = new QLineEdit(this);
        if (maxLength > 0)
            line->setMaxLength(maxLength);
        widget = line;
        break;
    }
    case RegistryControl::Kind::CreditList:
    case RegistryControl::Kind::GradeList: {
        auto* combo = new QComboBox(this);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (maxLength > 0)
            combo->lineEdit()->setMaxLength(maxLength);
        // Grade lists offer the fixed kGrades, and credit lists come from the screen in the
        // current language. The combo is editable, but NoInsert keeps typed text out of its items.
        combo->addItems(control.kind == RegistryControl::Kind::GradeList ? kGrades : m_screen.creditList(screenLang()));
        widget = combo;
        break;
    }
    case RegistryControl::Kind::Digit: {
        auto* line = new QLineEdit(this);
        line->setMaxLength(1);
        line->setMaximumWidth(40);
        // Every edit of a digit field goes through digitEdited, which accepts only 0 or 1.
        connect(line, &QLineEdit::textEdited, this,
            [this, column = control.column](const QString& text) { digitEdited(column, text); });
        widget = line;
        break;
    }
    case RegistryControl::Kind::Memo: {
        auto* memo = new QPlainTextEdit(this);
        memo->setTabChangesFocus(true);
        memo->setMaximumHeight(80);
        widget = memo;
        break;
    }
    }
    widget->setObjectName(control.column);
    // The form filters each control's keys, so Enter moves focus or saves (see eventFilter), and a
    // grade field is checked when it loses focus.
    widget->installEventFilter(this);
    return widget;
}

void RegistryForm::createLayout()
{
    m_fieldsPage = new QFrame(this);
    m_fieldsPage->setObjectName(u"PanelFields"_s);
    m_fieldsRow = new QHBoxLayout(m_fieldsPage);
    m_fieldsRow->setContentsMargins(0, 0, 0, 0);
    auto* gridPanel = new QWidget(m_fieldsPage);
    m_fieldsRow->addWidget(gridPanel, 1);
    auto* grid = new QGridLayout(gridPanel);
    int row = 0;
    for (const RegistryControl& control : m_screen.controls) {
        auto* label = new QLabel(gridPanel);
        label->setObjectName(control.labelName);
        QWidget* widget = createControl(control);
        // m_fieldOrder follows m_screen.controls one to one; eventFilter depends on this to turn a
        // position back into its column.
        m_fields.insert(control.column, widget);
        m_fieldOrder.append(widget);
        grid->addWidget(label, row, 0);
        grid->addWidget(widget, row, 1);
        if (!control.hintName.isEmpty()) {
            auto* hint = new QLabel(gridPanel);
            hint->setObjectName(control.hintName);
            hint->setWordWrap(true);
            m_hints.insert(control.column, hint);
            grid->addWidget(hint, row, 2);
        }
        if (!control.noteName.isEmpty()) {
            auto* note = new QLabel(gridPanel);
            note->setObjectName(control.noteName);
            grid->addWidget(note, row, 2);
        }
        if (control.kind == RegistryControl::Kind::Digit) {
            auto* list = new QComboBox(gridPanel);
            list->setObjectName(control.column + u"_list"_s);
            for (const Tr& item : control.digitItems)
                list->addItem(caption(item));
            // Choosing item n writes n into the one-character field, so item 0 stands for digit 0
            // and item 1 for digit 1.
            connect(list, &QComboBox::activated, this, [this, column = control.column](int index) {
                setFieldText(column, QString::number(index));
                digitEdited(column, QString::number(index));
            });
            m_digitLists.insert(control.column, list);
            grid->addWidget(list, row, 2);
        }
        ++row;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    m_navigator = new QFrame(this);
    m_navigator->setObjectName(u"DBNavigator1"_s);
    auto* navigation = new QHBoxLayout(m_navigator);
    navigation->setContentsMargins(0, 0, 0, 0);
    const auto navigatorButton = [&](QPushButton*& target, const QString& name, const QString& text) {
        target = new QPushButton(text, m_navigator);
        target->setObjectName(name);
        target->setMaximumWidth(48);
        navigation->addWidget(target);
    };
    navigatorButton(m_firstButton, u"NavFirst"_s, u"|<"_s);
    navigatorButton(m_priorButton, u"NavPrior"_s, u"<"_s);
    navigatorButton(m_nextButton, u"NavNext"_s, u">"_s);
    navigatorButton(m_lastButton, u"NavLast"_s, u">|"_s);
    m_position = new QLabel(m_navigator);
    m_position->setObjectName(u"LabelPosition"_s);
    navigation->addWidget(m_position);
    navigation->addStretch();

    auto* commands = new QHBoxLayout;
    m_commands = commands;
    const auto button = [&](QPushButton*& target, const QString& name) {
        target = new QPushButton(this);
        target->setObjectName(name);
        commands->addWidget(target);
    };
    button(m_addButton, u"BitBtnAdd"_s);
    // The automatic-code button exists only when the screen asks for it; m_autoButton stays null
    // otherwise, and every use checks for that.
    if (m_screen.automaticCode)
        button(m_autoButton, u"BitBtnAddAuto"_s);
    button(m_editButton, u"BitBtnEdit"_s);
    button(m_deleteButton, u"BitBtnDelete"_s);
    button(m_saveButton, u"BitBtnSave"_s);
    button(m_cancelButton, u"BitBtnCancel"_s);
    button(m_refreshButton, u"BitBtnRefresh"_s);
    button(m_searchButton, u"BitBtnSearch"_s);
    m_searchButton->setText(u"?"_s);
    if (m_screen.letterAndReport) {
        button(m_letterButton, u"BitBtnLetter"_s);
        button(m_reportButton, u"BitBtnReport"_s);
    }
    // The stretch and Exit stay the last two items; addCommand inserts new buttons in front of
    // them by counting on this.
    commands->addStretch();
    button(m_exitButton, u"BitBtnExit"_s);

    m_searchPage = new QFrame(this);
    m_searchPage->setObjectName(u"PanelSearch"_s);
    auto* search = new QVBoxLayout(m_searchPage);
    auto* choiceRow = new QHBoxLayout;
    auto* choiceLabel = new QLabel(m_searchPage);
    choiceLabel->setObjectName(u"LabelSearchBy"_s);
    m_searchChoice = new QComboBox(m_searchPage);
    m_searchChoice->setObjectName(u"ComboSearchBy"_s);
    for (const Tr& choice : m_screen.searchChoices)
        m_searchChoice->addItem(caption(choice));
    choiceRow->addWidget(choiceLabel);
    choiceRow->addWidget(m_searchChoice);
    choiceRow->addStretch();
    m_searchCaption = new QLabel(m_searchPage);
    m_searchCaption->setObjectName(u"LabelSearchText"_s);
    m_searchText = new QLineEdit(m_searchPage);
    m_searchText->setObjectName(u"EditSearch"_s);
    m_searchText->installEventFilter(this);
    m_searchGrid = new QTableView(m_searchPage);
    m_searchGrid->setObjectName(u"DBGridSearch"_s);
    m_searchGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_searchGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_searchGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_searchGrid->horizontalHeader()->setStretchLastSection(true);
    m_searchGrid->installEventFilter(this);
    m_backButton = new QPushButton(m_searchPage);
    m_backButton->setObjectName(u"BitBtnBack"_s);
    search->addLayout(choiceRow);
    search->addWidget(m_searchCaption);
    search->addWidget(m_searchText);
    search->addWidget(m_searchGrid);
    search->addWidget(m_backButton, 0, Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_navigator);
    layout->addWidget(m_fieldsPage);
    layout->addWidget(m_searchPage, 1);
    layout->addLayout(commands);
    // Kept so that pages added later can go after the search page and second-row commands can go
    // at the bottom.
    m_pagesLayout = layout;
    resize(820, 620);
}

void RegistryForm::createModel()
{
    const RegistryTable& table = *m_screen.table;
    // Two lists over the same table: m_list holds only the keys, for navigation, and m_searchList
    // holds the search columns in the order of the chosen column.
    m_list = std::make_unique<RegistryListModel>(*m_db, table.table, table.keyColumn, QStringList {table.keyColumn});
    m_list->reload();
    m_searchList = std::make_unique<RegistryListModel>(*m_db, table.table, table.keyColumn, m_screen.searchColumns);
    QStringList headers;
    for (const Tr& choice : m_screen.searchChoices)
        headers.append(caption(choice));
    m_searchList->setHeaders(headers);
    m_searchGrid->setModel(m_searchList.get());
}

void RegistryForm::configureWidgets()
{
    connect(m_addButton, &QPushButton::clicked, this, &RegistryForm::addRecord);
    if (m_autoButton)
        connect(m_autoButton, &QPushButton::clicked, this, &RegistryForm::addRecordWithAutomaticCode);
    connect(m_editButton, &QPushButton::clicked, this, &RegistryForm::editRecord);
    connect(m_deleteButton, &QPushButton::clicked, this, &RegistryForm::deleteRecord);
    connect(m_saveButton, &QPushButton::clicked, this, &RegistryForm::saveRecord);
    connect(m_cancelButton, &QPushButton::clicked, this, &RegistryForm::cancelEditing);
    connect(m_refreshButton, &QPushButton::clicked, this, &RegistryForm::refreshList);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_searchButton, &QPushButton::clicked, this, &RegistryForm::openSearchPage);
    if (m_letterButton) {
        // The letter only re-reads the row; the report has no action yet.
        connect(m_letterButton, &QPushButton::clicked, this, &RegistryForm::rereadShownRow);
        m_reportButton->setEnabled(false);
    }
    connect(m_firstButton, &QPushButton::clicked, this, [this] { showRow(0); });
    connect(m_priorButton, &QPushButton::clicked, this, [this] { showRow(qMax(0, m_row - 1)); });
    // With an empty list, rowCount()-1 is -1, which showRow treats as no row.
    connect(m_nextButton, &QPushButton::clicked, this, [this] { showRow(qMin(m_list->rowCount() - 1, m_row + 1)); });
    connect(m_lastButton, &QPushButton::clicked, this, &RegistryForm::goToLast);
    connect(m_searchChoice, &QComboBox::currentIndexChanged, this, &RegistryForm::searchChoiceChanged);
    connect(m_searchText, &QLineEdit::textChanged, this, &RegistryForm::searchTextChanged);
    connect(m_searchGrid, &QTableView::clicked, this,
        [this](const QModelIndex& index) { m_searchGrid->selectRow(index.row()); });
    // A double click copies the row's value into the search text and returns to the fields,
    // showing that row.
    connect(m_searchGrid, &QTableView::doubleClicked, this, [this] {
        takeSearchRow();
        backFromSearch();
    });
    connect(m_backButton, &QPushButton::clicked, this, &RegistryForm::backFromSearch);
    // Leaving the key field checks it for a duplicate at once; only a key shown in a line edit
    // gets this check.
    if (auto* key = qobject_cast<QLineEdit*>(m_fields.value(m_screen.table->keyColumn)))
        connect(key, &QLineEdit::editingFinished, this, &RegistryForm::checkCodeLeft);
}

// ---- Fields ----

QString RegistryForm::fieldText(const QString& column) const
{
    // A column without a control reads as empty.
    QWidget* widget = m_fields.value(column);
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        return memo->toPlainText();
    return {};
}

void RegistryForm::setFieldText(const QString& column, const QString& text)
{
    QWidget* widget = m_fields.value(column);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setText(text);
        if (QComboBox* list = m_digitLists.value(column)) {
            // Only 0 and 1 select an item; any other text gives -1, which clears the list's
            // selection. An index past the end of the list leaves the selection unchanged.
            const int index = text == u"0"_s ? 0 : text == u"1"_s ? 1 : -1;
            if (index < list->count())
                list->setCurrentIndex(index);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setEditText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        memo->setPlainText(text);
}

// Collects the untrimmed text of every described control, keyed by column; completeRecord may
// adjust it before it is saved.
Record RegistryForm::typedRecord() const
{
    Record record;
    for (const RegistryControl& control : m_screen.controls)
        record.insert(control.column, fieldText(control.column));
    return record;
}

void RegistryForm::focusField(const QString& column)
{
    if (QWidget* widget = m_fields.value(column))
        widget->setFocus();
}

void RegistryForm::digitEdited(const QString& column, const QString& text)
{
    // An empty text, for example after the digit is erased, is left as it is so the user can type
    // a new one.
    if (text.isEmpty())
        return;
    // Anything other than 0 or 1 is refused with a message and replaced by 1.
    if (text != u"0"_s && text != u"1"_s) {
        inform(kDataError);
        setFieldText(column, u"1"_s);
    } else {
        setFieldText(column, text);
    }
    // The screen hears of the change as of an Enter-less edit.
    digitChanged(column);
}

QPushButton* RegistryForm::addCommand(const QString& objectName, bool secondRow)
{
    auto* button = new QPushButton(this);
    button->setObjectName(objectName);
    if (secondRow) {
        if (!m_moreCommands) {
            m_moreCommands = new QHBoxLayout;
            m_moreCommands->addStretch();
            m_pagesLayout->addLayout(m_moreCommands);
        }
        // Inserted before the trailing stretch, so second-row buttons stay left-aligned in the
        // order they were added.
        m_moreCommands->insertWidget(m_moreCommands->count() - 1, button);
        return button;
    }
    // Before the stretch and Exit.
    m_commands->insertWidget(m_commands->count() - 2, button);
    return button;
}

void RegistryForm::addSidePanel(QWidget* panel)
{
    panel->setParent(m_fieldsPage);
    m_fieldsRow->addWidget(panel);
}

void RegistryForm::addPage(QWidget* page)
{
    page->setParent(this);
    // Each page is inserted right after the search page, so the newest page comes first; it stays
    // hidden until showPage.
    m_pagesLayout->insertWidget(m_pagesLayout->indexOf(m_searchPage) + 1, page, 1);
    page->hide();
    m_pages.append(page);
}

// Passing nullptr returns to the fields page. The navigator works only on the fields page and only
// while browsing.
void RegistryForm::showPage(QWidget* page)
{
    m_searchPage->hide();
    for (QWidget* other : std::as_const(m_pages)) {
        if (other != page)
            other->hide();
    }
    m_fieldsPage->setVisible(page == nullptr);
    if (page)
        page->show();
    m_navigator->setEnabled(page == nullptr && m_mode == Mode::Normal);
}

RegistryOutcome RegistryForm::saveTyped(const Record& record, const std::optional<QString>& originalKey)
{
    return korvel::saveRecord(*m_db, *m_screen.table, record, originalKey);
}

// ---- Rows ----

QString RegistryForm::currentKey() const
{
    return m_row >= 0 ? m_list->key(m_row) : QString();
}

void RegistryForm::showRow(int row)
{
    // Any row out of range, including -1 and any row of an empty list, becomes -1, which clears
    // the fields and the position text.
    m_row = row >= 0 && row < m_list->rowCount() ? row : -1;
    showCurrent();
}

void RegistryForm::showCurrent()
{
    // Each show reads the record again by key, so changes made elsewhere appear; a key that no
    // longer exists gives nullopt and empty fields.
    const std::optional<Record> record =
        m_row >= 0 ? readRecord(*m_db, *m_screen.table, m_list->key(m_row)) : std::nullopt;
    for (const RegistryControl& control : m_screen.controls)
        setFieldText(control.column, record ? record->value(control.column) : QString());
    // A screen without a position text of its own (null Thai) uses kRowOf; e.g. row index 4 of 12
    // rows shows 5 of 12.
    const Tr& position = m_screen.positionText.th.isNull() ? kRowOf : m_screen.positionText;
    m_position->setText(m_row >= 0 ? caption(
                            withArg(withArg(position, QString::number(m_row + 1)), QString::number(m_list->rowCount())))
                                   : QString());
    updateCommands();
    recordShown(record);
}

bool RegistryForm::showKey(const QString& key)
{
    const int row = m_list->rowOfKey(key);
    if (row < 0)
        return false;
    showRow(row);
    return true;
}

void RegistryForm::goToLast()
{
    showRow(m_list->rowCount() - 1);
}

void RegistryForm::reloadList(const QString& keyToShow)
{
    m_list->reload();
    // With no key given, or a key that is gone, the same row index is kept, clamped to the new
    // count: row 9 after a reload to 7 rows shows row 6, and an empty list gives -1.
    if (keyToShow.isEmpty() || !showKey(keyToShow))
        showRow(qMin(qMax(m_row, 0), m_list->rowCount() - 1));
}

// ---- States ----

void RegistryForm::setEditing(bool editing)
{
    for (QWidget* widget : std::as_const(m_fieldOrder)) {
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            line->setReadOnly(!editing);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->setEnabled(editing);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
            memo->setReadOnly(!editing);
        // Clears the red marking that editRecord may have put on a protected key.
        widget->setStyleSheet(QString());
    }
    for (QLabel* hint : std::as_const(m_hints))
        hint->setVisible(editing);
    for (QComboBox* list : std::as_const(m_digitLists))
        list->setEnabled(editing);
    m_navigator->setEnabled(!editing);
    m_saveButton->setEnabled(editing);
    m_cancelButton->setEnabled(editing);
    // Null entries are buttons this screen did not create.
    for (QPushButton* browsing :
        {m_addButton, m_autoButton, m_refreshButton, m_exitButton, m_searchButton, m_letterButton}) {
        if (browsing)
            browsing->setEnabled(!editing);
    }
    // Edit and Delete follow m_mode, so callers must set m_mode before calling setEditing.
    updateCommands();
    editingChanged(editing);
}

void RegistryForm::updateCommands()
{
    const bool browsing = m_mode == Mode::Normal;
    const bool hasRow = m_row >= 0;
    m_editButton->setEnabled(browsing && hasRow);
    m_deleteButton->setEnabled(browsing && hasRow);
    if (m_letterButton)
        m_letterButton->setEnabled(browsing && hasRow);
    const int count = m_list->rowCount();
    m_firstButton->setEnabled(m_row > 0);
    m_priorButton->setEnabled(m_row > 0);
    // Next and Last need a row after the current one, and First and Prior need m_row > 0: with 5
    // rows, row 4 disables Next and Last, and with no row all four are off.
    m_nextButton->setEnabled(m_row >= 0 && m_row < count - 1);
    m_lastButton->setEnabled(m_row >= 0 && m_row < count - 1);
}

// ---- Commands ----

void RegistryForm::addRecord()
{
    startAdd(false);
}

void RegistryForm::startAdd(bool keepShown)
{
    // Read before the fields are cleared, so that addKeepsCredit can carry the shown credit into
    // the new record.
    const QString shownCredit = m_fields.contains(u"cust_cre"_s) ? fieldText(u"cust_cre"_s) : QString();
    // Cancel can return to this key, on screens that ask for it.
    m_keyBeforeEditing = currentKey();
    m_mode = Mode::Add;
    setEditing(true);
    // With keepShown, every field keeps the value shown, so the shown record serves as a copy to
    // edit.
    for (const RegistryControl& control : m_screen.controls) {
        if (keepShown)
            break;
        // A control without valueOnAdd starts empty; a credit list starts on the shown credit or
        // on its first item.
        QString value = control.valueOnAdd.isNull() ? u""_s : control.valueOnAdd;
        if (control.kind == RegistryControl::Kind::CreditList) {
            if (m_screen.addKeepsCredit)
                value = shownCredit;
            else if (auto* combo = qobject_cast<QComboBox*>(m_fields.value(control.column)))
                value = combo->itemText(0);
        }
        setFieldText(control.column, value);
    }
    addStarted(keepShown);
    focusField(m_screen.table->keyColumn);
}

void RegistryForm::addRecordWithAutomaticCode()
{
    addRecord();
    // Runs after addRecord has cleared the fields, so the generated code is not overwritten; it is
    // checked for duplicates only when the key field is left or when the record is saved.
    setFieldText(m_screen.table->keyColumn, nextAutomaticCode(*m_db, *m_screen.table));
}

void RegistryForm::editRecord()
{
    if (m_row < 0)
        return;
    m_editedKey = currentKey();
    m_keyBeforeEditing = m_editedKey;
    m_mode = Mode::Edit;
    setEditing(true);
    editStarted();
    const QString keyColumn = m_screen.table->keyColumn;
    auto* key = qobject_cast<QLineEdit*>(m_fields.value(keyColumn));
    // A protected key cannot be changed: its field turns read-only and red, focus moves to the
    // second control, and the other fields stay editable. A null protectedKey protects no key.
    if (key && !m_screen.table->protectedKey.isNull() && m_editedKey == m_screen.table->protectedKey) {
        key->setReadOnly(true);
        key->setStyleSheet(u"background-color: red"_s);
        inform(kProtectedEdit);
        focusField(m_screen.controls.value(1).column);
        return;
    }
    focusField(keyColumn);
}

void RegistryForm::checkCodeLeft()
{
    if (m_mode == Mode::Normal)
        return;
    const QString key = fieldText(m_screen.table->keyColumn).trimmed();
    // In Edit mode, an unchanged key belongs to the edited row itself, so it does not count as a
    // duplicate.
    const bool changed = m_mode == Mode::Add || key != m_editedKey;
    if (changed && !key.isEmpty() && keyExists(*m_db, *m_screen.table, key)) {
        // Save stays disabled until the key field is left again holding a free code.
        m_saveButton->setEnabled(false);
        inform(m_screen.table->duplicateKey);
        focusField(m_screen.table->keyColumn);
        return;
    }
    m_saveButton->setEnabled(true);
}

void RegistryForm::checkGradeLeft()
{
    if (m_mode == Mode::Normal)
        return;
    // The typed grade is trimmed and upper-cased, so " b" becomes B; anything not in kGrades is
    // replaced by A after a message.
    const QString grade = fieldText(u"cust_group"_s).trimmed().toUpper();
    if (kGrades.contains(grade)) {
        setFieldText(u"cust_group"_s, grade);
        return;
    }
    inform(kBadGrade);
    setFieldText(u"cust_group"_s, u"A"_s);
}

bool RegistryForm::confirmStaffAccounts(const QString& key, bool deleting)
{
    // Confirmation is needed only on screens that ask for it, and only when the staff code has
    // login accounts.
    if (!m_screen.asksForStaffAccounts)
        return true;
    const QStringList accounts = accountsOfStaff(*m_db, key);
    if (accounts.isEmpty())
        return true;
    Q_UNUSED(deleting);
    return ask(withArg(kStaffAccounts, accounts.join(u", "_s))) == Answer::Yes;
}

void RegistryForm::saveRecord()
{
    if (m_mode == Mode::Normal)
        return;
    Record record = typedRecord();
    completeRecord(record);
    const QString key = record.value(m_screen.table->keyColumn).trimmed();
    // The accounts question comes only when an edit changes the key; the typed key is trimmed
    // before the comparison.
    if (m_mode == Mode::Edit && key != m_editedKey && !confirmStaffAccounts(m_editedKey, false))
        return;
    const std::optional<QString> originalKey =
        m_mode == Mode::Edit ? std::optional<QString>(m_editedKey) : std::nullopt;
    const RegistryOutcome outcome = saveTyped(record, originalKey);
    if (!outcome) {
        // The typed values and the editing state stay, so the user can correct them.
        inform(outcome.message);
        if (!outcome.column.isEmpty())
            focusField(outcome.column);
        return;
    }
    // recordSaved runs while m_mode still says Add or Edit.
    recordSaved(outcome.key, originalKey);
    m_mode = Mode::Normal;
    setEditing(false);
    // Shows the saved row by the key that the save returned.
    reloadList(outcome.key);
}

void RegistryForm::cancelEditing()
{
    if (m_screen.cancelInforms)
        inform(kCancelled);
    m_mode = Mode::Normal;
    if (m_screen.cancelEndsPicker)
        m_pickerFlag = u"0"_s;
    editingDropped();
    setEditing(false);
    // Another till may have added or deleted rows meanwhile.
    m_list->reload();
    // Returns to the row shown before Add or Edit only when the screen asks for it and that row
    // still exists; otherwise the last row is shown.
    if (!m_screen.cancelReturnsToShown || !showKey(m_keyBeforeEditing))
        goToLast();
}

void RegistryForm::deleteRecord()
{
    if (m_row < 0)
        return;
    const QString key = currentKey();
    const QString& protectedKey = m_screen.table->protectedKey;
    // Only keys other than the protected one go through the question and the staff check; the
    // protected key goes straight to korvel::deleteRecord.
    if (protectedKey.isNull() || key != protectedKey) {
        if (ask(kDeleteQuestion) != Answer::Yes || !confirmStaffAccounts(key, true))
            return;
    }
    const RegistryOutcome outcome = korvel::deleteRecord(*m_db, *m_screen.table, key);
    if (!outcome) {
        inform(outcome.message);
        return;
    }
    m_list->reload();
    // After a delete the last row is shown, not the deleted row's neighbour.
    goToLast();
}

void RegistryForm::refreshList()
{
    reloadList(currentKey());
}

void RegistryForm::rereadShownRow()
{
    showCurrent();
}

// ---- Search page ----

void RegistryForm::openSearchPage()
{
    m_fieldsPage->hide();
    for (QWidget* page : std::as_const(m_pages))
        page->hide();
    m_navigator->setEnabled(false);
    // The commands act on the record behind the page: none while it is open.
    for (QPushButton* command : {m_addButton, m_autoButton, m_editButton, m_deleteButton, m_saveButton, m_cancelButton,
             m_refreshButton, m_searchButton, m_letterButton}) {
        if (command)
            command->setEnabled(false);
    }
    m_searchPage->show();
    // Starts on the second search column (by name) when there are at least two, else on the first;
    // with none it gives -1, which searchChoiceChanged ignores.
    const int byName = qMin(1, int(m_screen.searchColumns.size()) - 1);
    // setCurrentIndex emits nothing when the index is already current, so the choice is applied
    // directly to reset the text and the order.
    if (m_searchChoice->currentIndex() == byName)
        searchChoiceChanged(byName);
    else
        m_searchChoice->setCurrentIndex(byName);
    m_searchText->setFocus();
}

void RegistryForm::searchChoiceChanged(int choice)
{
    if (choice < 0 || choice >= m_screen.searchColumns.size())
        return;
    m_searchList->setOrderColumn(m_screen.searchColumns[choice]);
    m_searchCaption->setText(caption(m_screen.searchFieldCaptions.value(choice)));
    m_searchText->clear();
    // The first row is selected so that Enter or Back has a row to take even before anything is
    // typed.
    if (m_searchList->rowCount() > 0)
        m_searchGrid->selectRow(0);
}

void RegistryForm::searchTextChanged(const QString& text)
{
    // Selects the first row whose ordering column begins with the text; with no match the
    // selection stays where it was.
    const int row = m_searchList->findPrefix(text);
    if (row >= 0) {
        m_searchGrid->selectRow(row);
        m_searchGrid->scrollTo(m_searchList->index(row, 0));
    }
}

void RegistryForm::takeSearchRow()
{
    const QModelIndex current = m_searchGrid->currentIndex();
    const int choice = m_searchChoice->currentIndex();
    if (!current.isValid() || choice < 0)
        return;
    // Blocked so that writing the taken value does not trigger a new search that moves the
    // selection.
    const QSignalBlocker blocker(m_searchText);
    m_searchText->setText(m_searchList->value(current.row(), m_screen.searchColumns[choice]));
}

void RegistryForm::backFromSearch()
{
    const QModelIndex current = m_searchGrid->currentIndex();
    // The chosen row is shown only if its key is still in m_list; otherwise the row shown before
    // stays.
    if (current.isValid())
        showKey(m_searchList->key(current.row()));
    m_searchPage->hide();
    m_fieldsPage->show();
    m_navigator->setEnabled(true);
    // Restores the browsing commands that openSearchPage disabled; Search is enabled only while
    // browsing, so m_mode is Normal here.
    setEditing(false);
}

// ---- Keys and closing ----

bool RegistryForm::eventFilter(QObject* watched, QEvent* event)
{
    // A grade field is checked whenever it loses focus, not only when Enter is pressed.
    if (event->type() == QEvent::FocusOut && m_fields.value(u"cust_group"_s) == watched
        && m_screen.table->field(u"cust_group"_s)->kind == FieldKind::Grade)
        checkGradeLeft();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter)
        return QWidget::eventFilter(watched, event);
    // Enter in the search text takes the selected row's value and moves focus to the grid; a
    // second Enter there returns to the fields.
    if (watched == m_searchText) {
        takeSearchRow();
        m_searchGrid->setFocus();
        return true;
    }
    if (watched == m_searchGrid) {
        takeSearchRow();
        backFromSearch();
        return true;
    }
    // Keys of widgets that are not in m_fieldOrder, such as the digit lists, get the normal
    // handling.
    const qsizetype position = m_fieldOrder.indexOf(static_cast<QWidget*>(watched));
    if (position < 0)
        return QWidget::eventFilter(watched, event);
    // Shift+Enter is a new line in a memo.
    if (qobject_cast<QPlainTextEdit*>(watched) && (key->modifiers() & Qt::ShiftModifier))
        return false;
    const QString column = m_screen.controls[position].column;
    // While editing, a screen can take over Enter for a column by returning true from
    // enterPressed.
    if (m_mode != Mode::Normal && enterPressed(column))
        return true;
    // While editing, Enter on the screen's save column saves; on other columns, and always while
    // browsing, it moves focus to the next control, and on the last control it does nothing more.
    if (m_mode != Mode::Normal && column == m_screen.saveOnEnterColumn) {
        if (column == u"cust_group"_s)
            checkGradeLeft();
        saveRecord();
        return true;
    }
    if (position + 1 < m_fieldOrder.size())
        m_fieldOrder[position + 1]->setFocus();
    return true;
}

void RegistryForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape first leaves the search page, otherwise it cancels editing; while browsing it
        // does nothing else.
        if (m_searchPage->isVisible())
            backFromSearch();
        else if (m_mode != Mode::Normal)
            cancelEditing();
        return;
    }
    // PgUp and PgDn move through the rows while browsing.
    if (m_mode == Mode::Normal && m_fieldsPage->isVisible()
        && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        if (event->key() == Qt::Key_PageUp)
            showRow(qMax(0, m_row - 1));
        else
            showRow(qMin(m_list->rowCount() - 1, m_row + 1));
        return;
    }
    QWidget::keyPressEvent(event);
}

void RegistryForm::setPickerFlag(const QString& flag)
{
    // An empty flag counts as 0, meaning not picking; any other flag makes the exit button show
    // the picker caption.
    m_pickerFlag = flag.isEmpty() ? u"0"_s : flag;
    m_exitButton->setText(caption(m_pickerFlag == u"0"_s ? m_screen.exitCaption : m_screen.pickerExitCaption));
}

void RegistryForm::closeEvent(QCloseEvent* event)
{
    // Closing while editing drops the edit as a Cancel does.
    if (m_mode != Mode::Normal) {
        m_mode = Mode::Normal;
        if (m_screen.cancelEndsPicker)
            m_pickerFlag = u"0"_s;
        editingDropped();
        setEditing(false);
    }
    // A picker hands over the key only when a row is shown, and the key is read after any dropped
    // edit has been undone.
    if (m_pickerFlag != u"0"_s && m_row >= 0)
        m_handedKey = currentKey();
    // Resetting the flag means a later close of the same screen hands over nothing new.
    m_pickerFlag = u"0"_s;
    QWidget::closeEvent(event);
    // closed is emitted after the key is stored, because runPicker's loop quits on this signal and
    // reads handedKey right afterwards.
    Q_EMIT closed();
}

}  // namespace korvel
