#pragma once

#include "core/app/lang.h"
#include "core/app/money.h"
#include "core/pos/till_bill.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QToolButton;

namespace korvel {

class BillLinesModel;
class Db;
class ProductListModel;
class TextRowsModel;
enum class KeyboardTarget;

// The quick sale screen: the counter till. The cashier names the customer,
// scans or types product codes, and every line is stored the moment it is
// entered; the header's totals are rewritten after every change.
class Tpos_quick : public QWidget {
    Q_OBJECT
public:
    explicit Tpos_quick(QWidget* parent = nullptr);
    ~Tpos_quick() override;

    // True once the first activation has read the settings and the screen is
    // ready for the first customer.
    bool isReady() const { return m_ready; }
    const TillBill& bill() const { return *m_bill; }

    // The 28 quick-sale buttons in slot order ("001" to "028").
    static const std::array<QString, 28>& quickButtonNames();
    // The money pictures of the cash page with the amount each adds.
    struct MoneyPicture {
        QString objectName;
        QString file;  // in pict_money/
        Money value;
    };
    static const std::array<MoneyPicture, 11>& moneyPictures();

Q_SIGNALS:
    // Touch mode: the on-screen keyboard is wanted for a field of the screen
    // ("lo_cust", "lo_product", "lo_qty", "lo_discount_per",
    // "lo_discount_bath_all", "lo_discount_percent_all").
    void keyboardRequested(const QString& target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // ---- Building the window (cpos_quick_layout.cpp) ----
    void createLayout();
    QWidget* createTopPanel();
    QWidget* createMainPage();
    QWidget* createProductSearchPage();
    QWidget* createCustomerSearchPage();
    QWidget* createBottomPanel();
    QWidget* createCashPage();
    QWidget* createReprintPage();
    void createModel();
    void configureWidgets();
    void configurePaymentWidgets();
    void applyStyle();
    void loadQuickButtons();
    void loadMoneyPictures();

    // ---- Opening and states ----
    void FormActivate();
    void setIdleState();
    void setBillOpenState();
    void lockEntryFields();
    void updateLineCommands();
    void showBill(int currentRow = -1);
    void showCustomer(const Customer& customer);
    void showTotals();
    bool billListOpen() const;
    QString amountText(Money value) const;

    // ---- Keys ----
    bool FormKeyDown(QObject* watched, QKeyEvent* event);
    bool enterPressed(QObject* watched);
    bool touchClicked(QObject* watched);

    // ---- The customer and the bill ----
    void Edit1KeyPress();
    void Button22Click();
    void startBill(const QString& customerText, bool fromSearchPage);
    void backToCustomerField();
    bool askSalesperson();

    // ---- Lines ----
    void Edit4KeyPress();
    void Edit5KeyPress();
    void Edit7KeyPress();
    void quantityEntry();
    void discountEntry();
    enum class CodeSource { Typed, QuickButton, SearchPage };
    void enterLine(const QString& code, CodeSource source);
    void runMixRepricing(const QString& group);
    void quickButtonClick(int slot);
    void deleteCurrentLine();
    void moveInGrid(QTableView* grid, int step);

    // ---- Discounts ----
    void Button7Click();
    void DBEdit1KeyPress();
    void Button15Click();
    void Edit11KeyPress();
    void applyPercentToAll();
    void hideDiscountPanels();

    // ---- Ending a sale on the cash page (cpos_quick_payment.cpp) ----
    void Button10Click();
    void openCashPage();
    void RadioGroup3Click(int index);
    void Edit6KeyPress();
    void Button20Click();
    void openCashDrawer();
    bool computeChange();
    void Button21Click();
    void moneyPictureClick(Money value);
    void Button12Click();
    void Button11Click();

    // ---- The held bill ----
    void Button18Click();
    void Button19Click();
    void forgetHeldBill();
    void updateHoldCommands();

    // ---- Reprint page ----
    void Button1Click();
    void DBGrid2RowChanged();
    void focusPrintButton();
    void Button2Click();
    void Button3Click();

    // ---- Deleting the bill ----
    void Button14Click();

    // ---- Look-ups (cpos_quick_search.cpp) ----
    void openProductList();
    void Button8Click();
    void loadProductList();
    int productSearchColumn() const;
    void RadioGroup1Click();
    void MaskEdit1Change(const QString& text);
    void MaskEdit1KeyPress();
    void DBGrid5CellClick();
    void DBGrid5KeyPress();
    void showProductPicture(const QString& productNo);
    QString currentProductCode() const;
    void Button5Click();
    void Button6Click();
    void Button4Click();
    void loadCustomerList();
    int customerSearchColumn() const;
    void RadioGroup2Click();
    void Edit10Change(const QString& text);
    void Edit10KeyPress();
    void DBGrid3CellClick();
    void Button9Click();
    void Button17Click();
    void showPage(QWidget* page);

    // ---- Touch mode ----
    void openKeyboard(const QString& target);
    void keyboardEnter(KeyboardTarget target, const QString& text);

    // ---- Checked entries ----
    std::optional<Money> checkedQuantity(const QString& text);
    std::optional<Money> checkedPercent(const QString& text);

    struct Controls {
        // Top panel
        QLineEdit* Edit1 = nullptr;
        QLineEdit* Edit2 = nullptr;
        QLineEdit* Edit3 = nullptr;
        QLineEdit* Edit8 = nullptr;
        QLineEdit* Edit9 = nullptr;  // the salesperson's name, kept hidden
        QLabel* Label1 = nullptr;
        QLabel* Label17 = nullptr;
        QLabel* Label23 = nullptr;
        QLabel* Label25 = nullptr;
        QPushButton* Button1 = nullptr;
        QPushButton* Button4 = nullptr;
        QPushButton* Button14 = nullptr;
        QPushButton* Button19 = nullptr;
        QPushButton* Button22 = nullptr;
        // Pages
        QStackedWidget* PageControl1 = nullptr;
        QWidget* main = nullptr;
        QWidget* find_product = nullptr;
        QWidget* find_cust = nullptr;
        QWidget* print = nullptr;
        QWidget* cash = nullptr;
        // Main page
        QTableView* DBGrid1 = nullptr;
        QTabWidget* PageControl2 = nullptr;
        QWidget* TabSheet1 = nullptr;
        std::array<QToolButton*, 28> quickButtons {};
        QToolButton* Image22 = nullptr;
        QToolButton* Image23 = nullptr;
        QToolButton* Image24 = nullptr;
        QLineEdit* Edit4 = nullptr;
        QLineEdit* Edit5 = nullptr;
        QLineEdit* Edit7 = nullptr;
        QPushButton* Button7 = nullptr;
        QPushButton* Button8 = nullptr;
        QPushButton* Button10 = nullptr;
        QPushButton* Button15 = nullptr;
        QPushButton* Button16 = nullptr;
        QPushButton* Button18 = nullptr;
        QFrame* Panel6 = nullptr;
        QLineEdit* DBEdit1 = nullptr;
        QFrame* Panel2 = nullptr;
        QLineEdit* Edit11 = nullptr;
        // Product search page
        QGroupBox* RadioGroup1 = nullptr;
        QRadioButton* RadioButton1 = nullptr;  // by code
        QRadioButton* RadioButton2 = nullptr;  // by name
        QLabel* Label28 = nullptr;
        QLineEdit* MaskEdit1 = nullptr;
        QTableView* DBGrid5 = nullptr;
        QLabel* Image21 = nullptr;
        QLabel* Label29 = nullptr;
        QPushButton* Button5 = nullptr;
        QPushButton* Button6 = nullptr;
        QPushButton* Button13 = nullptr;
        // Customer search page
        QGroupBox* RadioGroup2 = nullptr;
        QRadioButton* RadioButton3 = nullptr;  // by code
        QRadioButton* RadioButton4 = nullptr;  // by name
        QRadioButton* RadioButton5 = nullptr;  // by telephone
        QLineEdit* Edit10 = nullptr;
        QTableView* DBGrid3 = nullptr;
        QPushButton* Button9 = nullptr;
        QPushButton* Button17 = nullptr;
        // Cash page
        QLabel* Label26 = nullptr;  // names the currency of the amounts
        QGroupBox* RadioGroup3 = nullptr;
        std::array<QRadioButton*, 3> currencyButtons {};  // RadioButton6 to RadioButton8
        QButtonGroup* currencyGroup = nullptr;
        QLabel* Label35 = nullptr;
        QLabel* Label30 = nullptr;  // the amount due
        QLabel* Label32 = nullptr;
        QLineEdit* Edit6 = nullptr;  // the money received
        QLabel* Label34 = nullptr;
        QLabel* Label33 = nullptr;                      // the change
        std::array<QToolButton*, 11> moneyPictures {};  // Image25 to Image34, Image36
        QPushButton* Button20 = nullptr;
        QPushButton* Button21 = nullptr;
        QPushButton* Button12 = nullptr;
        QPushButton* Button11 = nullptr;
        // Reprint page
        QTableView* DBGrid2 = nullptr;
        QPushButton* Button2 = nullptr;
        QPushButton* Button3 = nullptr;
        // Bottom panel
        QLabel* Label37 = nullptr;
        QLabel* Label39 = nullptr;
        QLabel* Label14 = nullptr;
        QLabel* Label10 = nullptr;
        QLabel* Label11 = nullptr;
        QLabel* Label15 = nullptr;
        // Covers the window until the first activation has ended.
        QLabel* Panel5 = nullptr;
    };

    // What the cash page holds, from its opening to the end of the sale. Whether
    // the amount received is enough is worked out again whenever it counts.
    struct Payment {
        Money amountDue;  // in the chosen currency
        Money received;
        Money change;
        int currency = 0;    // the position in the currency list; 0 the home currency
        Money secondAmount;  // the amount due in the chosen currency, for the receipt
        QString currencyMode = QStringLiteral("0");
    };

    Lang m_lang;
    std::unique_ptr<Db> m_db;
    Thresholds m_thresholds {};
    TillSettings m_settings;
    std::unique_ptr<TillBill> m_bill;
    Controls m_ui;
    BillLinesModel* m_lines = nullptr;
    ProductListModel* m_products = nullptr;
    TextRowsModel* m_customers = nullptr;
    TextRowsModel* m_billList = nullptr;
    QList<StoredBill> m_storedBills;
    Payment m_payment;
    // The one bill held aside, by number; empty when none is held.
    QString m_heldNumber;
    QPixmap m_background;
    QString m_temporaryNumber;
    bool m_ready = false;
    bool m_activated = false;
};

}  // namespace korvel
