#pragma once

#include "core/db/document_list.h"
#include "ui/app/captions.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QAbstractItemModel;

namespace korvel {

class Db;

// The document list of a document screen (the purchase and the sales-document
// screens): the list q_master of the series shown, a navigator (first, prior,
// next, last) and Refresh. The owning screen
//  - sets the series when it is activated (setSeries) and then calls load();
//  - says whether it is browsing (setBrowsing(false) while adding or editing:
//    cursor moves then load nothing) and enables the navigator as its modes say;
//  - gives the number box Refresh reads (setShownNumber);
//  - shows what documentLoaded() hands it, and enables its Delete command by
//    listLoaded();
//  - after saving a header or deleting a document calls reloadKeeping().
class DocumentNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DocumentNavigator(Db& db, QWidget* parent = nullptr);

    void setSeries(int kind, const QString& head);
    int kind() const { return m_kind; }
    QString head() const { return m_head; }

    void setBrowsing(bool browsing) { m_browsing = browsing; }
    bool isBrowsing() const { return m_browsing; }
    void setShownNumber(std::function<QString()> source) { m_shownNumber = std::move(source); }

    // Reads the whole list and moves to its last document, the highest number.
    void load();
    // Reads the list again and moves to the number the screen shows (letter
    // case ignored), else to the last document.
    void refresh();
    // Reads the list again while the screen keeps showing its document: the
    // cursor goes to `number` (else the last row) and nothing is loaded.
    void reloadKeeping(const QString& number);
    // The list of only this document of the series, which is then loaded.
    void showOnly(const QString& number);

    void first();
    void prior();
    void next();
    void last();
    void moveTo(int row);

    int count() const;
    int currentRow() const { return m_current; }
    QString currentNumber() const;
    // q_master: inv_no, inv_date, cust_name.
    QAbstractItemModel* model() const;

Q_SIGNALS:
    // The cursor moved while browsing: the header and lines under it.
    void documentLoaded(const korvel::LoadedDocument& document);
    // The list was read; an empty list leaves nothing to delete.
    void listLoaded(bool empty);

private:
    void createLayout();
    void configureWidgets();
    void setRows(const DocumentRows& rows);
    int rowOf(const QString& number) const;
    void setCurrent(int row, bool loadIt);
    void updateButtons();

    Db& m_db;
    int m_kind = 0;
    QString m_head;
    bool m_browsing = true;
    std::function<QString()> m_shownNumber;
    int m_current = -1;
    QStandardItemModel* m_model = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_prior = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QPushButton* m_refresh = nullptr;
};

// The search page of a document screen, searching the series of its
// navigator: a choice of column, a text box, "List", "All", "Back" and the
// result grid. Back loads the chosen document into the navigator alone and
// emits closed(); the owner then shows its main page.
class DocumentSearchPage : public QWidget {
    Q_OBJECT
public:
    DocumentSearchPage(Db& db, DocumentNavigator& navigator, QWidget* parent = nullptr);

    // The standard layout unless set.
    void setSearchLayout(const SearchLayout& layout);
    const SearchLayout& searchLayout() const { return m_layout; }
    QAbstractItemModel* resultModel() const;

    void listMatches();
    void listAll();
    void useChosenDocument();

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createLayout();
    void configureWidgets();
    const SearchChoice& choice() const;
    void showResult(const DocumentRows& rows);
    void findWhileTyping(const QString& text);
    QString selectedValue(const QString& column) const;

    Db& m_db;
    DocumentNavigator& m_navigator;
    SearchLayout m_layout;
    bool m_resultOpen = false;
    QComboBox* m_choice = nullptr;
    QLineEdit* m_text = nullptr;
    QPushButton* m_list = nullptr;
    QPushButton* m_all = nullptr;
    QPushButton* m_back = nullptr;
    QTableView* m_grid = nullptr;
    QStandardItemModel* m_result = nullptr;
};

// The captions of the navigator and the search page.
const QList<Caption>& documentBrowserCaptions();

}  // namespace korvel

Q_DECLARE_METATYPE(korvel::LoadedDocument)
