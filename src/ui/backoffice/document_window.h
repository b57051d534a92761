#pragma once

#include "core/backoffice/document_entry.h"
#include "core/db/connection.h"
#include "core/db/document_list.h"
#include "ui/app/captions.h"

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class QVBoxLayout;

namespace korvel {

class DocumentNavigator;
class DocumentSearchPage;

// How a document screen lets the user choose a party and a staff member from
// their registry screens: each gives the chosen code (a staff member's name),
// or nullopt when the picker was closed without a choice. Tests script them.
struct DocumentPickers {
    std::function<std::optional<QString>(QWidget*)> party;
    std::function<std::optional<QString>(QWidget*)> staff;
};

// The registry's own pickers: the customer or supplier code, and the staff
// name, as the sales or the purchase document takes them.
DocumentPickers registryPickers(bool salesDocument);

// The party of a document as the header shows it.
struct DocumentParty {
    QString code, name, card, birth, branch, add1, add2, add4, zip, tel, fax, credit, group;
    Money discount;
};

// What the purchase and the sales-document screens share: the toolbar and its
// modes, the document list and the search page, the party search page, the
// header with its credit term and due date, the line grid, the totals and the
// authorisation prompt. Each screen adds its line panel and what its kind
// shows besides; the rules are the document core's.
class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Normal, Add, Edit };

    Mode headerMode() const { return m_headerMode; }
    Mode lineMode() const { return m_lineMode; }
    const DocumentRules& rules() const { return m_rules; }
    QString shownNumber() const;
    // The document shown, as loaded (nullopt while none is).
    const std::optional<DocumentHeader>& shownHeader() const { return m_header; }
    DocumentNavigator* navigator() const { return m_navigator; }
    // The lines of the document shown, in entry order.
    const QList<QSqlRecord>& shownLines() const { return m_lines; }

    // Toolbar commands.
    void addDocument();
    void editDocument();
    void deleteDocument();
    void saveDocument();
    void cancelDocument();
    void openSearch();
    // Line commands.
    void addLine();
    void editLine();
    void deleteSelectedLine();

    // Shows the document again from the database (after a line change made
    // elsewhere, such as a product set).
    void reloadShown();

protected:
    DocumentWindow(int baseKind, const QString& owner, DocumentPickers pickers, QWidget* parent);
    // Builds the window; called by the screen's constructor once its own
    // members exist.
    void build();

    // ---- What each screen adds ----
    virtual QWidget* createLinePanel() = 0;
    // Extra header rows (the sales screen's grade and time).
    virtual void addHeaderExtras(QGridLayout* grid, int row)
    {
        Q_UNUSED(grid)
        Q_UNUSED(row)
    }
    // Extra line commands (the sales screen's product set).
    virtual void addLineCommands(QVBoxLayout* commands) { Q_UNUSED(commands) }
    // Extra totals (deposit, net payable, words).
    virtual void addTotalsExtras(QVBoxLayout* totals) { Q_UNUSED(totals) }
    virtual void addPrintCommands(QHBoxLayout* toolbar) = 0;
    virtual QList<Caption> screenCaptions() const = 0;
    virtual QString windowCaption() const = 0;
    // Opens the line panel for a new line or for the line under the cursor.
    virtual void openLinePanel(const std::optional<QSqlRecord>& line) = 0;
    virtual void closeLinePanel();
    virtual void fillHeaderInput(HeaderInput& input) const { Q_UNUSED(input) }
    virtual void showHeaderExtras(const std::optional<DocumentHeader>& header) { Q_UNUSED(header) }
    virtual void showTotalsExtras(const DocumentTotals& totals) { Q_UNUSED(totals) }
    virtual void startHeaderExtras() { }
    virtual void setPrintEnabled(bool enabled) = 0;
    virtual void partyChosen(const DocumentParty& party) { Q_UNUSED(party) }
    virtual void headerModeChanged() { }

    // ---- For the screens ----
    Db& db() { return m_db; }
    std::optional<QSqlRecord> currentLine() const;
    DocumentTotals shownTotals() const { return m_totals; }
    const DocumentParty& party() const { return m_party; }
    // The line panel has saved a line: re-read, keep `autoId` current.
    void lineSaved(qint64 autoId);
    // The line panel reports a refusal or failure of the core.
    void showLineProblem(LineProblem problem, const LineInput& input);
    // The line panel's lists for a product: every lot received with what it
    // holds now (the lot itself as the item's data), and the unit prices of
    // earlier lines for the document's party. Empty without a product.
    void listReceivedLots(QListWidget* list, const QString& proNo);
    void listEarlierPrices(QListWidget* list, const QString& proNo);
    // The product box named no product.
    void productNotFound();
    // Asks for the authorisation when changes of saved lines are not granted.
    bool changeGranted();
    void setLineMode(Mode mode);
    QLabel* pictureLabel() const { return m_picture; }
    QLineEdit* discountBox() const { return m_discount; }
    // The header's discount as typed (0 when it is not a number).
    Money typedDiscount() const;
    static Money moneyIn(const QLineEdit* box);
    void showTotals(const DocumentTotals& totals);

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString m_settingsLine5;
    QString m_view1;
    QString m_skinRent;
    QString m_businessName;
    QStringList m_staffNames;

private:
    void createLayout();
    void configureWidgets();
    void activate();
    QWidget* createToolbar();
    QWidget* createHeader();
    QWidget* createLines();
    QWidget* createPartyPage();
    QWidget* createPromptPanel();
    void setHeaderMode(Mode mode);
    void updateControls();
    void showDocument(const LoadedDocument& document);
    void clearHeader();
    void showParty(const DocumentParty& party);
    void fillLineGrid();
    void lookUpParty();
    std::optional<DocumentParty> readParty(const QString& where, const QString& value);
    void pickParty();
    void pickStaff();
    void creditChosen();
    void recomputeDueDate();
    void openPartyPage();
    void findPartyWhileTyping();
    void usePartyData();
    void closePartyPage();
    void submitPrompt();
    void cancelPrompt();
    void revokeGrant();
    void showLinePanel();

    Db m_db;
    int m_baseKind = 0;
    DocumentRules m_rules;
    DocumentPickers m_pickers;
    Mode m_headerMode = Mode::Normal;
    Mode m_lineMode = Mode::Normal;
    std::optional<DocumentHeader> m_header;
    QList<QSqlRecord> m_lines;
    DocumentTotals m_totals;
    DocumentParty m_party;
    QString m_newTime;
    std::function<void()> m_afterGrant;

    QStackedWidget* m_pages = nullptr;
    QWidget* m_documentPage = nullptr;
    DocumentNavigator* m_navigator = nullptr;
    DocumentSearchPage* m_searchPage = nullptr;
    QWidget* m_partyPage = nullptr;
    QWidget* m_toolbar = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_postButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    QPushButton* m_searchButton = nullptr;

    QLineEdit* m_partyCode = nullptr;
    QPushButton* m_partyButton = nullptr;
    QLineEdit* m_partyName = nullptr;
    QLineEdit* m_partyBranch = nullptr;
    QLineEdit* m_partyCard = nullptr;
    QLineEdit* m_partyAddress = nullptr;
    QLineEdit* m_partyProvince = nullptr;
    QLineEdit* m_partyZip = nullptr;
    QLineEdit* m_partyTel = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_date = nullptr;
    QComboBox* m_credit = nullptr;
    QLineEdit* m_dueDate = nullptr;
    QLineEdit* m_reference = nullptr;
    QComboBox* m_staff = nullptr;
    QPushButton* m_staffButton = nullptr;
    QLineEdit* m_discount = nullptr;
    QLabel* m_discountLabel = nullptr;
    QLabel* m_picture = nullptr;

    QTableView* m_lineGrid = nullptr;
    QStandardItemModel* m_lineModel = nullptr;
    QWidget* m_lineCommands = nullptr;
    QPushButton* m_addLineButton = nullptr;
    QPushButton* m_editLineButton = nullptr;
    QPushButton* m_deleteLineButton = nullptr;
    QWidget* m_linePanel = nullptr;

    QLabel* m_totalValue = nullptr;
    QLabel* m_discountValue = nullptr;
    QLabel* m_discountValueLabel = nullptr;
    QLabel* m_taxValue = nullptr;
    QLabel* m_taxValueLabel = nullptr;
    QLabel* m_grandValue = nullptr;

    QComboBox* m_partySearchBy = nullptr;
    QLineEdit* m_partySearchText = nullptr;
    QTableView* m_partyGrid = nullptr;
    QStandardItemModel* m_partyModel = nullptr;

    QFrame* m_promptPanel = nullptr;
    QWidget* m_promptFields = nullptr;
    QLineEdit* m_promptName = nullptr;
    QLineEdit* m_promptPassword = nullptr;
    QPushButton* m_revokeButton = nullptr;
};

// The captions both document screens share.
const QList<Caption>& documentWindowCaptions();

}  // namespace korvel
