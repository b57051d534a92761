#pragma once

#include "core/registry/registry_rules.h"
#include "ui/app/captions.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace korvel {

class Db;
class RegistryListModel;

// How a registry screen shows one field.
struct RegistryControl {
    // Digit: one digit ("0" or "1") with a list beside it kept in step; any
    // other digit typed shows "ข้อมูลผิดพลาด <Data Error>" and puts "1" back.
    enum class Kind { Line, CreditList, GradeList, Memo, Digit };
    QString column;
    QString labelName;  // object name of its caption
    Kind kind = Kind::Line;
    QString valueOnAdd = {};    // what Add puts in; null: empty
    QString hintName = {};      // object name of the note beside it shown while editing, if any
    QString noteName = {};      // object name of a caption beside it always shown, if any
    QList<Tr> digitItems = {};  // the list of a Digit, item n for digit n
};

// What makes one registry screen: its table, fields, captions and texts, and
// the few ways the screens differ.
struct RegistryScreen {
    QString objectName;
    const RegistryTable* table = nullptr;
    QList<RegistryControl> controls;  // in screen order, the key first
    QList<Caption> captions;
    // The "?" page: the choices, their columns and the captions of the search field.
    QList<Tr> searchChoices;
    QStringList searchColumns;
    QList<Tr> searchFieldCaptions;
    Tr exitCaption;
    Tr pickerExitCaption;
    bool automaticCode = false;         // Add Auto offered
    bool cancelEndsPicker = true;       // a Cancel leaves nothing to hand over
    bool addKeepsCredit = false;        // Add keeps the credit term shown
    bool letterAndReport = false;       // the "Letter" and report buttons
    bool asksForStaffAccounts = false;  // a code named by login accounts asks before it changes or goes
    QString saveOnEnterColumn;          // Enter in this field saves
    std::function<QStringList(Lang)> creditList;
    Tr positionText;                    // "%1" the row, "%2" the count; null: "รายการ %1 จาก %2"
    bool cancelInforms = true;          // Cancel says the data was dropped
    bool cancelReturnsToShown = false;  // Cancel shows the row shown before editing, else the last row
};

// One registry screen: a page of fields over one table, a navigator, the
// browsing and editing states, the "?" search page, and picker mode.
//
// Browsing: Add, Edit, Delete, Refresh, Exit, "?" and the navigator enabled;
// Save and Cancel disabled; fields read-only. Editing: the reverse. Lists of
// any length open at once: the rows are paged, and the shown row is read by
// its code.
class RegistryForm : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Normal, Add, Edit };

    explicit RegistryForm(RegistryScreen screen, QWidget* parent = nullptr);
    ~RegistryForm() override;

    // Picker mode: "0" the registry; any other flag a picker, which hands
    // over the row shown when it closes.
    void setPickerFlag(const QString& flag);
    QString pickerFlag() const { return m_pickerFlag; }
    // The code handed over at closing; nullopt when nothing was.
    std::optional<QString> handedKey() const { return m_handedKey; }

    Mode mode() const { return m_mode; }
    // The code of the row shown; empty when the list is empty.
    QString currentKey() const;
    // Moves to the row of a code; false when no row has it.
    bool showKey(const QString& key);

    const RegistryScreen& screen() const { return m_screen; }

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // ---- For screens that show more than their fields ----
    Db& db() { return *m_db; }
    QWidget* field(const QString& column) const { return m_fields.value(column); }
    QString fieldText(const QString& column) const;
    void setFieldText(const QString& column, const QString& text);
    void focusField(const QString& column);
    // A command button placed before Exit, or in a second row of commands.
    QPushButton* addCommand(const QString& objectName, bool secondRow = false);
    // A panel beside the fields, shown with them.
    void addSidePanel(QWidget* panel);
    // A page shown in place of the fields (as the search page is).
    void addPage(QWidget* page);
    // Shows a page added, or the fields with nullptr.
    void showPage(QWidget* page);
    QPushButton* saveButton() const { return m_saveButton; }
    // Shows the current row again, and the state (after a screen's own
    // widgets exist: the constructor of this class runs no overrides).
    void showCurrent();
    void setEditing(bool editing);
    // Add; `keepShown` keeps the values shown (Add copy).
    void startAdd(bool keepShown);

    // Called after a row (or no row) is shown.
    virtual void recordShown(const std::optional<Record>& record) { Q_UNUSED(record); }
    // Called when editing starts or ends, after the form set its widgets.
    virtual void editingChanged(bool editing) { Q_UNUSED(editing); }
    // Called after Add or Add copy put in their values, and after Edit began.
    virtual void addStarted(bool copy) { Q_UNUSED(copy); }
    virtual void editStarted() { }
    // Adds to the typed record the values kept outside the fields.
    virtual void completeRecord(Record& record) const { Q_UNUSED(record); }
    // The save; by default the registry rules' saveRecord.
    virtual RegistryOutcome saveTyped(const Record& record, const std::optional<QString>& originalKey);
    // Called after a save committed, before the list is read again.
    virtual void recordSaved(const QString& key, const std::optional<QString>& originalKey)
    {
        Q_UNUSED(key);
        Q_UNUSED(originalKey);
    }
    // Called when an Add or Edit is dropped (Cancel, closing).
    virtual void editingDropped() { }
    // A Digit field changed by the user.
    virtual void digitChanged(const QString& column) { Q_UNUSED(column); }
    // Enter in a field while editing; true when the screen handled it.
    virtual bool enterPressed(const QString& column)
    {
        Q_UNUSED(column);
        return false;
    }

private:
    void createLayout();
    void createModel();
    void configureWidgets();

    QWidget* createControl(const RegistryControl& control);
    Record typedRecord() const;
    void digitEdited(const QString& column, const QString& text);

    void showRow(int row);
    void updateCommands();
    void reloadList(const QString& keyToShow);
    void goToLast();

    void addRecord();
    void addRecordWithAutomaticCode();
    void editRecord();
    void saveRecord();
    void cancelEditing();
    void deleteRecord();
    void refreshList();
    void rereadShownRow();
    void checkCodeLeft();
    void checkGradeLeft();
    void openSearchPage();
    void searchChoiceChanged(int choice);
    void searchTextChanged(const QString& text);
    void takeSearchRow();
    void backFromSearch();
    bool confirmStaffAccounts(const QString& key, bool deleting);

    RegistryScreen m_screen;
    std::unique_ptr<Db> m_db;
    std::unique_ptr<RegistryListModel> m_list;
    std::unique_ptr<RegistryListModel> m_searchList;

    QHash<QString, QWidget*> m_fields;
    QList<QWidget*> m_fieldOrder;
    QHash<QString, QLabel*> m_hints;
    QHash<QString, QComboBox*> m_digitLists;
    QList<QWidget*> m_pages;
    QHBoxLayout* m_fieldsRow = nullptr;
    QHBoxLayout* m_commands = nullptr;
    QHBoxLayout* m_moreCommands = nullptr;
    QVBoxLayout* m_pagesLayout = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_autoButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_refreshButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    QPushButton* m_searchButton = nullptr;
    QPushButton* m_letterButton = nullptr;
    QPushButton* m_reportButton = nullptr;
    QFrame* m_navigator = nullptr;
    QPushButton* m_firstButton = nullptr;
    QPushButton* m_priorButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_lastButton = nullptr;
    QLabel* m_position = nullptr;
    QFrame* m_fieldsPage = nullptr;
    QFrame* m_searchPage = nullptr;
    QComboBox* m_searchChoice = nullptr;
    QLabel* m_searchCaption = nullptr;
    QLineEdit* m_searchText = nullptr;
    QTableView* m_searchGrid = nullptr;
    QPushButton* m_backButton = nullptr;

    Mode m_mode = Mode::Normal;
    int m_row = -1;
    QString m_editedKey;
    QString m_keyBeforeEditing;
    QString m_pickerFlag = QStringLiteral("0");
    std::optional<QString> m_handedKey;
};

}  // namespace korvel
