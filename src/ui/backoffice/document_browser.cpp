/*
 * Provides two widgets for browsing a document series. DocumentNavigator keeps the series list in
 * its own model, with a cursor m_current: setRows fills the model and resets the cursor to -1,
 * then setCurrent places the cursor, updates the buttons and, when asked and while browsing, loads
 * the document and emits documentLoaded. DocumentSearchPage queries the navigator's series into a
 * second model. Back passes the selected inv_no to the navigator's showOnly and emits closed. Both
 * models are filled by fillModel.
 */
#include "ui/backoffice/document_browser.h"

#include "core/app/dialog_service.h"
#include "core/db/connection.h"
#include "core/db/document_kinds.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// clear() drops the old rows and header. Each cell holds its value as DisplayRole and is
// read-only; rowOf and currentNumber read column 0 back.
void fillModel(QStandardItemModel& model, const DocumentRows& rows)
{
    model.clear();
    model.setColumnCount(int(rows.columns.size()));
    model.setHorizontalHeaderLabels(rows.columns);
    for (const QVariantList& values : rows.rows) {
        QList<QStandardItem*> items;
        for (const QVariant& value : values) {
            auto* item = new QStandardItem;
            item->setData(value, Qt::DisplayRole);
            item->setEditable(false);
            items << item;
        }
        model.appendRow(items);
    }
}

QToolButton* navigatorButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    return button;
}

}  // namespace

// ---- DocumentNavigator ----

DocumentNavigator::DocumentNavigator(Db& db, QWidget* parent) : QWidget(parent), m_db(db)
{
    setObjectName(u"DBNavigator1"_s);
    // Parented to the widget, which owns and deletes it.
    m_model = new QStandardItemModel(this);
    m_model->setObjectName(u"q_master"_s);
    createLayout();
    configureWidgets();
}

void DocumentNavigator::createLayout()
{
    m_first = navigatorButton(this, u"nbFirst"_s, u"|◀"_s);
    m_prior = navigatorButton(this, u"nbPrior"_s, u"◀"_s);
    m_next = navigatorButton(this, u"nbNext"_s, u"▶"_s);
    m_last = navigatorButton(this, u"nbLast"_s, u"▶|"_s);
    m_refresh = new QPushButton(this);
    m_refresh->setObjectName(u"btnRefresh"_s);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // This order sets the buttons from left to right; the stretch keeps them packed at the left.
    for (QWidget* button : {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_prior),
             static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_last), static_cast<QWidget*>(m_refresh)})
        layout->addWidget(button);
    layout->addStretch();
}

void DocumentNavigator::configureWidgets()
{
    applyCaptions(this, documentBrowserCaptions());
    connect(m_first, &QToolButton::clicked, this, &DocumentNavigator::first);
    connect(m_prior, &QToolButton::clicked, this, &DocumentNavigator::prior);
    connect(m_next, &QToolButton::clicked, this, &DocumentNavigator::next);
    connect(m_last, &QToolButton::clicked, this, &DocumentNavigator::last);
    connect(m_refresh, &QPushButton::clicked, this, &DocumentNavigator::refresh);
    // With no list yet the cursor is -1, so all four moves start disabled.
    updateButtons();
}

void DocumentNavigator::setSeries(int kind, const QString& head)
{
    // Only stored; the series is read by the next load, refresh, reloadKeeping or showOnly.
    m_kind = kind;
    m_head = head;
}

void DocumentNavigator::setRows(const DocumentRows& rows)
{
    fillModel(*m_model, rows);
    // Every caller places the cursor right after, so this -1 lasts only until then.
    m_current = -1;
    Q_EMIT listLoaded(rows.isEmpty());
}

int DocumentNavigator::rowOf(const QString& number) const
{
    // A linear scan of column 0 returning the first case-insensitive match, or -1 if no row
    // matches.
    for (int row = 0; row < count(); ++row) {
        if (m_model->index(row, 0).data().toString().compare(number, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

void DocumentNavigator::load()
{
    setRows(listDocuments(m_db, documentKind(m_kind), m_head));
    // An empty list gives -1, which loads nothing and leaves the moves disabled.
    setCurrent(count() - 1, true);
}

void DocumentNavigator::refresh()
{
    // Read before the list is replaced. Without a source the text is empty, which normally matches
    // no row, so the cursor falls back to the last row.
    const QString shown = m_shownNumber ? m_shownNumber().trimmed() : QString();
    setRows(listDocuments(m_db, documentKind(m_kind), m_head));
    const int row = rowOf(shown);
    setCurrent(row >= 0 ? row : count() - 1, true);
}

void DocumentNavigator::reloadKeeping(const QString& number)
{
    setRows(listDocuments(m_db, documentKind(m_kind), m_head));
    const int row = rowOf(number);
    // Passing false moves the cursor and buttons but emits no documentLoaded, so the screen keeps
    // what it shows.
    setCurrent(row >= 0 ? row : count() - 1, false);
}

void DocumentNavigator::showOnly(const QString& number)
{
    setRows(listOneDocument(m_db, documentKind(m_kind), m_head, number));
    // Row 0 if the document was found, else -1 and nothing is loaded.
    setCurrent(count() - 1, true);
}

void DocumentNavigator::first()
{
    moveTo(0);
}

void DocumentNavigator::prior()
{
    moveTo(m_current - 1);
}

void DocumentNavigator::next()
{
    moveTo(m_current + 1);
}

void DocumentNavigator::last()
{
    moveTo(count() - 1);
}

void DocumentNavigator::moveTo(int row)
{
    // Steps out of range and moves onto the current row are ignored, so First on row 0 or Next on
    // the last row does nothing and reloads nothing.
    if (row < 0 || row >= count() || row == m_current)
        return;
    setCurrent(row, true);
}

void DocumentNavigator::setCurrent(int row, bool loadIt)
{
    m_current = row;
    updateButtons();
    // The cursor and buttons are already updated; only the load is skipped when not browsing, when
    // not asked, or when there is no row.
    if (row < 0 || !loadIt || !m_browsing)
        return;
    Q_EMIT documentLoaded(loadDocument(m_db, documentKind(m_kind), currentNumber()));
}

void DocumentNavigator::updateButtons()
{
    // With 5 rows: at row 0 First and Prior are off and Next and Last on; at row 4 the reverse; at
    // -1 all four are off.
    m_first->setEnabled(m_current > 0);
    m_prior->setEnabled(m_current > 0);
    m_next->setEnabled(m_current >= 0 && m_current < count() - 1);
    m_last->setEnabled(m_current >= 0 && m_current < count() - 1);
}

int DocumentNavigator::count() const
{
    return m_model->rowCount();
}

QString DocumentNavigator::currentNumber() const
{
    return m_current < 0 ? QString() : m_model->index(m_current, 0).data().toString();
}

QAbstractItemModel* DocumentNavigator::model() const
{
    return m_model;
}

// ---- DocumentSearchPage ----

DocumentSearchPage::DocumentSearchPage(Db& db, DocumentNavigator& navigator, QWidget* parent)
    : QWidget(parent), m_db(db), m_navigator(navigator)
{
    setObjectName(u"DocumentSearchPage"_s);
    m_result = new QStandardItemModel(this);
    createLayout();
    configureWidgets();
    // Comes after createLayout because it fills the m_choice combo created there.
    setSearchLayout(SearchLayout::standard());
}

void DocumentSearchPage::createLayout()
{
    auto* searchBy = new QLabel(this);
    searchBy->setObjectName(u"lbSearchBy"_s);
    m_choice = new QComboBox(this);
    m_choice->setObjectName(u"cbSearchBy"_s);
    m_text = new QLineEdit(this);
    m_text->setObjectName(u"edSearch"_s);
    m_list = new QPushButton(this);
    m_list->setObjectName(u"btnList"_s);
    m_all = new QPushButton(this);
    m_all->setObjectName(u"btnAll"_s);
    m_back = new QPushButton(this);
    m_back->setObjectName(u"btnBack"_s);
    m_grid = new QTableView(this);
    m_grid->setObjectName(u"grdResult"_s);

    auto* bar = new QHBoxLayout;
    bar->addWidget(searchBy);
    bar->addWidget(m_choice);
    bar->addWidget(m_text, 1);
    bar->addWidget(m_list);
    bar->addWidget(m_all);
    bar->addWidget(m_back);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_grid, 1);
}

void DocumentSearchPage::configureWidgets()
{
    m_grid->setModel(m_result);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The filter catches Enter in the grid (see eventFilter).
    m_grid->installEventFilter(this);
    applyCaptions(this, documentBrowserCaptions());
    connect(m_list, &QPushButton::clicked, this, &DocumentSearchPage::listMatches);
    connect(m_all, &QPushButton::clicked, this, &DocumentSearchPage::listAll);
    connect(m_back, &QPushButton::clicked, this, &DocumentSearchPage::useChosenDocument);
    // textEdited fires only for the user's typing, not for setText, so filling the box on Enter
    // does not start a search.
    connect(m_text, &QLineEdit::textEdited, this, &DocumentSearchPage::findWhileTyping);
}

void DocumentSearchPage::setSearchLayout(const SearchLayout& layout)
{
    m_layout = layout;
    // A new layout clears the results and marks them closed, so Back reports notFound until List
    // or All runs.
    m_choice->clear();
    for (const SearchChoice& offered : m_layout.choices)
        m_choice->addItem(caption(offered.caption));
    m_result->clear();
    m_resultOpen = false;
}

QAbstractItemModel* DocumentSearchPage::resultModel() const
{
    return m_result;
}

const SearchChoice& DocumentSearchPage::choice() const
{
    // A combo with no selection reports -1, which is taken as the first choice.
    return m_layout.choices.at(std::max(0, m_choice->currentIndex()));
}

void DocumentSearchPage::showResult(const DocumentRows& rows)
{
    fillModel(*m_result, rows);
    // Columns named by a choice get that choice's caption; other columns keep their database
    // names.
    for (int column = 0; column < m_result->columnCount(); ++column) {
        const QString name = rows.columns.value(column);
        for (const SearchChoice& offered : m_layout.choices) {
            if (offered.column == name)
                m_result->setHeaderData(column, Qt::Horizontal, caption(offered.caption));
        }
    }
    // Open even when empty; Back checks the row count itself.
    m_resultOpen = true;
    if (m_result->rowCount() > 0)
        m_grid->setCurrentIndex(m_result->index(0, 0));
}

void DocumentSearchPage::listMatches()
{
    // Empty text only shows a message and runs no query.
    if (m_text->text().isEmpty()) {
        inform(Tr {u"ไม่มีรายการค้นหา..."_s, u"No Data..."_s, {}});
        return;
    }
    showResult(searchDocuments(
        m_db, documentKind(m_navigator.kind()), m_navigator.head(), m_layout, choice(), m_text->text()));
}

void DocumentSearchPage::listAll()
{
    showResult(allDocuments(m_db, documentKind(m_navigator.kind()), m_navigator.head(), m_layout, choice()));
}

QString DocumentSearchPage::selectedValue(const QString& column) const
{
    // With no current cell the first row is used.
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    // Looks the column up in the layout's resultColumns and reads that position in the model; an
    // unknown column gives an empty string.
    const int index = int(m_layout.resultColumns.indexOf(column));
    return index < 0 ? QString() : m_result->index(row, index).data().toString();
}

void DocumentSearchPage::useChosenDocument()
{
    // closed() is emitted whether or not a document was chosen.
    if (m_resultOpen && m_result->rowCount() > 0)
        m_navigator.showOnly(selectedValue(u"inv_no"_s));
    else
        inform(m_layout.notFound);
    Q_EMIT closed();
}

// Moves the result grid to the first row matching what is typed: the number
// equal to the text whatever its letter case, other columns beginning with it.
void DocumentSearchPage::findWhileTyping(const QString& text)
{
    if (!m_layout.findWhileTyping || text.isEmpty())
        return;
    // A choice whose column is not among the result columns does nothing.
    const int column = int(m_layout.resultColumns.indexOf(choice().column));
    if (column < 0)
        return;
    const bool number = choice().column == u"inv_no"_s;
    for (int row = 0; row < m_result->rowCount(); ++row) {
        const QString value = m_result->index(row, column).data().toString();
        // The prefix match keeps letter case, so typing "ab" does not find "AB01" in a name
        // column.
        const bool found = number ? value.compare(text, Qt::CaseInsensitive) == 0 : value.startsWith(text);
        if (found) {
            m_grid->setCurrentIndex(m_result->index(row, column));
            return;
        }
    }
}

// Enter in the result grid takes the chosen column of the row into the text
// box and leaves the page as Back does.
bool DocumentSearchPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_result->rowCount() > 0) {
            // The grid row's value for the chosen column goes into the text box, then Back runs;
            // returning true consumes the key. With no rows Enter falls through to the default
            // handling.
            m_text->setText(selectedValue(choice().column));
            useChosenDocument();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace korvel
