#pragma once

#include "core/reports/registers.h"
#include "ui/reports/list_layout.h"
#include "ui/reports/report_screen.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace korvel {

// What one register shows: its captions, the text over the search field for
// each search item, its grid columns and its printed columns.
struct RegisterTexts {
    QList<Caption> captions;
    QList<Tr> searchLabels;  // by search item
    QList<GridColumn> columns;
    QList<ListColumn> printColumns;
};

// The register reports of staff, customers and suppliers: a search item and
// its text, an order, a grid of every person found and a printed list with
// each person's address gathered into one text. They offer no CSV file.
// First shown, a register runs its first search with the empty text, which
// finds only people without a name: it opens with an empty grid and print
// disabled.
class RegisterReport : public ReportScreen {
    Q_OBJECT
public:
    RegisterReport(RegisterKind kind, const QString& screenName, const RegisterTexts& texts, QWidget* parent = nullptr);

    RegisterKind kind() const { return m_kind; }
    RegisterSearch search() const;
    RegisterOrder order() const;
    QLineEdit* searchField() const { return m_searchField; }

    ReportLayout printLayout() const override;

protected:
    std::optional<ReportQuery> criteriaQuery() override;
    void firstActivation() override;

private:
    void createCriteria();
    void searchChanged();
    void copyCellToSearch(const QModelIndex& index);

    RegisterKind m_kind;
    RegisterTexts m_texts;
    QButtonGroup* m_searchItems = nullptr;
    QButtonGroup* m_orderItems = nullptr;
    QLabel* m_searchLabel = nullptr;
    QLineEdit* m_searchField = nullptr;
};

// The captions the three registers share: the window title, the search items
// (seven) and the order items (three), the command buttons and the groups.
QList<Caption> registerCaptions(
    const QString& screen, const Tr& window, const QList<Tr>& searchItems, const QList<Tr>& orderItems);
// The text over the search field for each search item.
const QList<Tr>& registerSearchLabels();

}  // namespace korvel
