#pragma once

#include "core/users/accounts.h"

#include <QList>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

namespace korvel {

class Db;

// The login window. Everyone logs in and out here; an administrator's login
// widens it into the account panel, where accounts are added, changed and
// deleted and their permission flags granted.
class Tpassword_advance : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Normal, Add, Edit };

    explicit Tpassword_advance(QWidget* parent = nullptr);
    ~Tpassword_advance() override;

    Mode mode() const { return m_mode; }

    static constexpr int kNarrowWidth = 204;
    static constexpr int kWideWidth = 792;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createLayout();
    QWidget* createLoginPanel();
    QWidget* createAccountPanel();
    QWidget* createAccountPage();
    QWidget* createPicker();
    void createModel();
    void configureWidgets();
    void connectHandlers();

    // Handlers.
    void prepareLogin();
    void logIn();
    // Rests the login fields while `name` must wait after wrong passwords.
    void holdOffLogin(const QString& name);
    void goToMenu();
    void logOut();
    void addAccount();
    void editAccount();
    void saveTypedAccount();
    void cancelEditing();
    void deleteShownAccount();
    void printAccounts();
    void openStaffPicker();
    void closeStaffPicker();
    void toggleAllFlags();
    void pickerSearchByChanged();
    void findTypedStaff();
    void moveTo(qsizetype index);

    void showAccountPanel(bool shown);
    // The control states of editing (Add, Edit) or of browsing.
    void setEditing(bool editing);
    void showCurrentAccount();
    void setFlagBoxes(const AccountFlags& flags);
    void setAllFlagBoxes(bool checked);
    void armSelectAll(bool checkAll);
    void reloadAccounts(const QString& staffNo);
    AccountInput typedAccount() const;
    void reportSaveProblem(SaveProblem problem);
    bool editingOwnAccount() const;
    void fillPicker();

    std::unique_ptr<Db> m_db;
    QList<Account> m_accounts;
    qsizetype m_current = -1;
    Mode m_mode = Mode::Normal;
    std::optional<EditedAccount> m_edited;
    QString m_loginKey;  // login name of the account that logged in here
    bool m_checkAllArmed = true;
    bool m_activated = false;

    // Login panel.
    QLineEdit* m_loginName = nullptr;      // Edit1
    QLineEdit* m_loginPassword = nullptr;  // Edit2
    QPushButton* m_login = nullptr;        // Button1
    QPushButton* m_go = nullptr;           // Button2
    QPushButton* m_logout = nullptr;       // Button3
    QLabel* m_greeting = nullptr;          // Label1
    QLabel* m_salesperson = nullptr;       // Label2
    QLabel* m_hintName = nullptr;          // Label3
    QLabel* m_hintPassword = nullptr;      // Label4
    QLabel* m_picture1 = nullptr;          // Image1
    QLabel* m_picture2 = nullptr;          // Image2

    // Account panel.
    QWidget* m_accountPanel = nullptr;  // Panel2
    QStackedWidget* m_pages = nullptr;
    QWidget* m_accountPage = nullptr;
    QLineEdit* m_staffNo = nullptr;        // Edit7
    QLineEdit* m_staffName = nullptr;      // Edit9
    QLineEdit* m_userName = nullptr;       // Edit4
    QLineEdit* m_password = nullptr;       // Edit5
    QLineEdit* m_passwordAgain = nullptr;  // Edit6
    QComboBox* m_userType = nullptr;       // ComboBox1
    std::array<QCheckBox*, kFlagCount> m_flagBoxes {};
    QPushButton* m_selectAll = nullptr;  // ToggleBox1
    QPushButton* m_add = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_search = nullptr;
    QWidget* m_navigator = nullptr;  // DBNavigator1

    // Staff picker.
    QWidget* m_picker = nullptr;  // Panel3
    QRadioButton* m_byCode = nullptr;
    QRadioButton* m_byName = nullptr;
    QLineEdit* m_pickerSearch = nullptr;  // Edit8
    QTableView* m_staffGrid = nullptr;    // DBGrid1
    QStandardItemModel* m_staffModel = nullptr;
    QPushButton* m_back = nullptr;
};

}  // namespace korvel
