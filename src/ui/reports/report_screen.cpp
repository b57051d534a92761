/*
 * Builds the frame every report screen shares and runs its commands. The criteria area, the button
 * row, the grid and the area below sit in one vertical layout, and the grid shows the ReportRows
 * model. A run asks the derived screen for its statement through criteriaQuery() and fills the
 * rows under a wait cursor. Print and CSV become usable only when that run gives rows. Printing
 * reads the columns a layout's bands use into ReportData. Before a preview, a sample of rows taken
 * at even steps gives a page estimate, and the user is asked before a long preview.
 * firstActivation() runs on the first show only.
 */
#include "ui/reports/report_screen.h"

#include "core/app/dialog_service.h"
#include "core/app/number_format.h"
#include "core/db/connection.h"
#include "ui/app/number_delegate.h"
#include "ui/print/report_output.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// A wait cursor while the user waits for a run, a layout or a file.
class WaitCursor {
public:
    // QApplication keeps override cursors on a stack, so each object pushes one cursor and pops it
    // when destroyed. Putting one in an inner block ends the wait at the end of that block.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The rows laid out to count the pages of a long report: enough to judge
// the height of an average row, few enough to lay out at once.
constexpr int kPageSampleRows = 1000;

}  // namespace

// Qt::Window keeps the screen a separate top-level window even when it has a parent. The
// connection is made before ReportRows because the model takes it by reference, and createLayout
// then gives that model to the grid.
ReportScreen::ReportScreen(const QString& screenName, const Controls& controls, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(screenName);
    m_db = std::make_unique<Db>(screenName);
    m_rows = std::make_unique<ReportRows>(*m_db, u"report_rows"_s);
    createLayout(controls);
}

// Defined here, where Db and ReportRows are complete types, so the unique_ptr members can delete
// them. Members are destroyed in reverse order, so the rows go before the connection.
ReportScreen::~ReportScreen() = default;

void ReportScreen::createLayout(const Controls& controls)
{
    m_criteriaArea = new QVBoxLayout;
    m_buttonRow = new QHBoxLayout;
    // No button is an auto-default button, so Enter runs a report only from fields passed to
    // runOnEnter.
    auto makeButton = [this](const QString& name) {
        auto* button = new QPushButton(this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        return button;
    };
    m_processButton = makeButton(controls.process);
    m_printButton = makeButton(controls.print);
    // The CSV button exists only when Controls names one; otherwise m_csvButton stays nullptr,
    // which is why each later use checks it.
    if (!controls.csv.isEmpty())
        m_csvButton = makeButton(controls.csv);
    m_exitButton = makeButton(controls.exit);
    m_buttonRow->addWidget(m_processButton);
    m_buttonRow->addWidget(m_printButton);
    if (m_csvButton)
        m_buttonRow->addWidget(m_csvButton);
    // The stretch pushes the exit button to the far right of the row.
    m_buttonRow->addStretch(1);
    m_buttonRow->addWidget(m_exitButton);

    m_grid = new QTableView(this);
    m_grid->setObjectName(controls.grid);
    m_grid->setModel(m_rows.get());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Fixed row heights: the grid never reads rows it does not show.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is the font height plus 6 pixels; for example, a 16-pixel font gives 22-pixel
    // rows.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);

    m_belowGrid = new QVBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_criteriaArea);
    layout->addLayout(m_buttonRow);
    // Stretch factor 1 gives all spare height to the grid, so the criteria and lower areas keep
    // their natural size.
    layout->addWidget(m_grid, 1);
    layout->addLayout(m_belowGrid);
    resize(1000, 640);

    connect(m_processButton, &QPushButton::clicked, this, [this] { runReport(); });
    connect(m_printButton, &QPushButton::clicked, this, &ReportScreen::previewReport);
    if (m_csvButton)
        connect(m_csvButton, &QPushButton::clicked, this, &ReportScreen::exportCsv);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    // Print and CSV start disabled and are enabled only by a run that returns rows.
    setOutputEnabled(false);
}

// The columns go to the model first. Then each column with a non-empty format gets a
// NumberFormatDelegate at the same index i, owned by the grid.
void ReportScreen::setGridColumns(const QList<GridColumn>& columns)
{
    m_rows->setGridColumns(columns);
    for (int i = 0; i < columns.size(); ++i) {
        if (!columns[i].format.isEmpty())
            m_grid->setItemDelegateForColumn(i, new NumberFormatDelegate(columns[i].format, m_grid));
    }
}

void ReportScreen::setOutputEnabled(bool enabled)
{
    m_printButton->setEnabled(enabled);
    if (m_csvButton)
        m_csvButton->setEnabled(enabled);
}

void ReportScreen::runOnEnter(QLineEdit* field)
{
    connect(field, &QLineEdit::returnPressed, this, [this] { runReport(); });
}

// A refused criteria check (nullopt) returns false at once and does not call afterRun, because the
// screen has already explained the refusal. A failed statement clears the rows before showing the
// error. Output is enabled only when the run succeeded and gave rows, so a successful run with 0
// rows still leaves print and CSV disabled.
bool ReportScreen::runReport()
{
    const std::optional<ReportQuery> query = criteriaQuery();
    if (!query)
        return false;
    QString error;
    bool ran = false;
    {
        WaitCursor wait;
        ran = m_rows->run(*query, &error);
    }
    if (!ran) {
        m_rows->clear();
        showError(error);
    }
    setOutputEnabled(ran && m_rows->count() > 0);
    afterRun();
    return ran;
}

// Collects each column that a Line item reads in any band, once, compared case-insensitively, in
// the order first seen. With no such column, the first column of the rows table is read, so each
// report row still yields a line. If the read fails, the data keeps its header but has no lines.
ReportData ReportScreen::printData(const ReportLayout& layout) const
{
    ReportData data;
    data.header = printHeader();
    QStringList columns;
    for (const ReportBand& band : layout.bands) {
        for (const ReportItem& item : band.items) {
            if (item.source == ReportItem::Source::Line && !columns.contains(item.column, Qt::CaseInsensitive))
                columns << item.column;
        }
    }
    if (columns.isEmpty())
        columns << m_rows->table().columns().value(0);
    auto rows = m_rows->table().readAll(columns);
    if (!rows)
        return data;
    data.lines.reserve(m_rows->count());
    while (rows->next())
        data.lines.append(DataRow::fromRecord(rows->record()));
    return data;
}

// Takes sampled = min(count, 1000) rows at even steps, row = i*count/sampled. For example, with
// count 2500, i = 1, 2 and 3 read rows 2, 5 and 7; with count 300, every row is read. With count 0
// the sample is empty. The sample and the full count go to estimatedPageCount.
int ReportScreen::estimatedPages(const ReportLayout& layout) const
{
    const int count = m_rows->count();
    const int sampled = qMin(count, kPageSampleRows);
    ReportData sample;
    sample.header = printHeader();
    sample.lines.reserve(sampled);
    for (int i = 0; i < sampled; ++i) {
        // The qint64 product keeps i*count from overflowing int; for example, 999 * 3,000,000 is
        // past the int range.
        const int row = int(qint64(i) * count / sampled);
        m_rows->table().read(
            row, 1, [&](const QSqlQuery& query) { sample.lines.append(DataRow::fromRecord(query.record())); });
    }
    return estimatedPageCount(layout, sample, count);
}

void ReportScreen::previewReport()
{
    previewLayout(printLayout());
}

// Does nothing when there are no rows. Above kPreviewPagesWithoutAsking (200) pages it asks first,
// so 201 pages asks and 200 does not. Any answer other than Yes cancels. Preparing the report
// happens under the wait cursor, which is restored before the preview opens.
void ReportScreen::previewLayout(const ReportLayout& layout)
{
    if (m_rows->count() == 0)
        return;
    const int pages = estimatedPages(layout);
    if (pages > kPreviewPagesWithoutAsking) {
        const QString count = QString::number(pages);
        const Answer answer = ask(Tr {u"รายงานนี้มีประมาณ "_s + count + u" หน้า ต้องการแสดงตัวอย่างหรือไม่"_s,
            u"This report makes about "_s + count + u" pages. Preview it?"_s,
            u"ລາຍງານນີ້ມີປະມານ "_s + count + u" ໜ້າ ຕ້ອງການສະແດງຕົວຢ່າງບໍ່"_s});
        if (answer != Answer::Yes)
            return;
    }
    PreparedReport prepared;
    {
        WaitCursor wait;
        prepared = prepareReport(layout, printData(layout));
    }
    reportOutput().preview(prepared);
}

void ReportScreen::exportCsv()
{
    const QString path = csvPath();
    // An empty path, which the base csvPath() always returns, means no export.
    if (path.isEmpty())
        return;
    WaitCursor wait;
    m_rows->saveCsv(path, csvColumns());
}

// The base handler runs first. The flag makes firstActivation() run on the first show only, not
// when the screen is shown again after being hidden.
void ReportScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        firstActivation();
    }
}

// Escape closes the screen; every other key goes to QWidget as usual.
void ReportScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace korvel
