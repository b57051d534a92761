#pragma once

#include "core/reports/report_rows.h"
#include "ui/app/captions.h"
#include "ui/print/report.h"

#include <QWidget>

#include <memory>
#include <optional>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace korvel {

class Db;

// What every report screen shares: its own connection, criteria above a
// grid, and the commands process (the button or Enter in a search field),
// print (a preview of a banded layout over the same rows), CSV (into the data
// folder's CSV folder) and exit. Print and CSV are enabled only after a run
// that gave rows; a statement that fails shows the engine's message and
// leaves the grid empty. A screen derived from it gives its criteria
// statement, its layout and its file; it lays out its criteria in
// criteriaArea() when it is created.
class ReportScreen : public QWidget {
    Q_OBJECT
public:
    // The object names of the shared controls on this screen; an empty CSV
    // name means the screen offers no CSV command.
    struct Controls {
        QString process = QStringLiteral("Button1");
        QString print = QStringLiteral("SpeedButton8");
        QString csv;
        QString exit = QStringLiteral("SpeedButton2");
        QString grid = QStringLiteral("DBGrid2");
    };

    ReportScreen(const QString& screenName, const Controls& controls, QWidget* parent = nullptr);
    ~ReportScreen() override;

    ReportRows& rows() { return *m_rows; }
    const ReportRows& rows() const { return *m_rows; }
    QTableView* grid() const { return m_grid; }
    QPushButton* processButton() const { return m_processButton; }
    QPushButton* printButton() const { return m_printButton; }
    QPushButton* csvButton() const { return m_csvButton; }
    QPushButton* exitButton() const { return m_exitButton; }

    // Builds the statement from the criteria and fills the grid; false when
    // the criteria were refused or the statement failed.
    bool runReport();
    // Previews the layout over the current rows (asks first when they make
    // thousands of pages).
    void previewReport();
    // The same with another of the screen's layouts.
    void previewLayout(const ReportLayout& layout);
    // Writes the current rows to the screen's CSV file.
    void exportCsv();

    // The layout the print command previews, over `data`.
    virtual ReportLayout printLayout() const = 0;
    // The rows of a layout: one line row per report row with the columns
    // the layout's detail band prints, and the header row.
    ReportData printData(const ReportLayout& layout) const;
    ReportData printData() const { return printData(printLayout()); }
    // About how many pages the layout takes over the current rows: rows
    // taken at even steps through them laid out as the layout lays them out,
    // so that long texts that wrap count.
    int estimatedPages(const ReportLayout& layout) const;

protected:
    // The statement of the current criteria; nullopt when the criteria are
    // refused (the screen has said why).
    virtual std::optional<ReportQuery> criteriaQuery() = 0;
    // The CSV file and its columns ("column" or "column as name"; empty:
    // every column of the rows).
    virtual QString csvPath() const { return {}; }
    virtual QStringList csvColumns() const { return {}; }
    // The header row of the layout (totals and the like).
    virtual DataRow printHeader() const { return {}; }
    // On the first activation, after the captions: the screen's own start.
    virtual void firstActivation() { }
    // After every run, successful or not.
    virtual void afterRun() { }

    Db& db() { return *m_db; }
    QVBoxLayout* criteriaArea() const { return m_criteriaArea; }
    QBoxLayout* buttonRow() const { return m_buttonRow; }
    QVBoxLayout* belowGrid() const { return m_belowGrid; }
    // Enter in the field runs the report.
    void runOnEnter(QLineEdit* field);
    // Sets the grid's columns (titles by the screen language, number
    // patterns on the number columns).
    void setGridColumns(const QList<GridColumn>& columns);
    void setOutputEnabled(bool enabled);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createLayout(const Controls& controls);

    std::unique_ptr<Db> m_db;
    std::unique_ptr<ReportRows> m_rows;  // after m_db: goes before the connection does
    QVBoxLayout* m_criteriaArea = nullptr;
    QBoxLayout* m_buttonRow = nullptr;
    QVBoxLayout* m_belowGrid = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_processButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_csvButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    bool m_activated = false;
};

// The pages a report previews before it asks whether to preview them all.
inline constexpr int kPreviewPagesWithoutAsking = 200;

}  // namespace korvel
