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
class FittedLabel;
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
    void prepareScreen();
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
    bool screenKeyPressed(QObject* watched, QKeyEvent* event);
    bool enterPressed(QObject* watched);
    bool touchClicked(QObject* watched);

    // ---- The customer and the bill ----
    void customerEntered();
    void startWalkInBill();
    void startBill(const QString& customerText, bool fromSearchPage);
    void backToCustomerField();
    bool askSalesperson();

    // ---- Lines ----
    void codeEntered();
    void quantityEntered();
    void lineDiscountEntered();
    void quantityEntry();
    void discountEntry();
    enum class CodeSource { Typed, QuickButton, SearchPage };
    void enterLine(const QString& code, CodeSource source);
    void runMixRepricing(const QString& group);
    void quickButtonClick(int slot);
    void deleteCurrentLine();
    void moveInGrid(QTableView* grid, int step);

    // ---- Discounts ----
    void openCashDiscount();
    void cashDiscountEntered();
    void openPercentToAll();
    void percentToAllEntered();
    void applyPercentToAll();
    void hideDiscountPanels();
    // After the lines changed: says so when the cash discount had to come down
    // to the new total (it was `before`).
    void reportLoweredDiscount(Money before);

    // ---- Ending a sale on the cash page (cpos_quick_payment.cpp) ----
    void askToEndSale();
    void openCashPage();
    void chooseCurrency(int index);
    void receivedEntered();
    void acceptReceived();
    void openCashDrawer();
    bool computeChange();
    void clearReceived();
    void moneyPictureClick(Money value);
    void finishSale();
    void backToLines();

    // ---- The held bill ----
    void holdBill();
    void resumeHeldBill();
    void forgetHeldBill();
    void updateHoldCommands();

    // ---- Reprint page ----
    void openReprintPage();
    void showStoredBillTerms();
    void focusPrintButton();
    void printSelectedBill();
    void closeReprintPage();

    // ---- Deleting the bill ----
    void deleteOpenBill();

    // ---- Look-ups (cpos_quick_search.cpp) ----
    void openProductList();
    void openProductSearch();
    void loadProductList();
    int productSearchColumn() const;
    void productSearchByChanged();
    void productSearchTextChanged(const QString& text);
    void productSearchEntered();
    void productRowClicked();
    void productRowEntered();
    void showProductPicture(const QString& productNo);
    QString currentProductCode() const;
    void sellFoundProduct();
    void cancelProductSearch();
    void openCustomerSearch();
    void loadCustomerList();
    int customerSearchColumn() const;
    void customerSearchByChanged();
    void customerSearchTextChanged(const QString& text);
    void customerSearchEntered();
    void customerRowClicked();
    void useFoundCustomer();
    void cancelCustomerSearch();
    void showPage(QWidget* page);

    // ---- Touch mode ----
    void openKeyboard(const QString& target);
    void keyboardEnter(KeyboardTarget target, const QString& text);

    // ---- Checked entries ----
    std::optional<Money> checkedQuantity(const QString& text);
    std::optional<Money> checkedPercent(const QString& text);

    struct Controls {
        // Top panel
        QLineEdit* customerEdit = nullptr;
        QLineEdit* customerNameEdit = nullptr;
        QLineEdit* customerAddressEdit = nullptr;
        QLineEdit* customerContactEdit = nullptr;
        QLineEdit* salespersonEdit = nullptr;    // the salesperson's name, kept hidden
        FittedLabel* grandTotalLabel = nullptr;  // shrinks its font to show every digit
        QLabel* lineCounterLabel = nullptr;
        QLabel* billNumberLabel = nullptr;
        QLabel* heldBillLabel = nullptr;
        QPushButton* reprintButton = nullptr;
        QPushButton* customerSearchButton = nullptr;
        QPushButton* deleteBillButton = nullptr;
        QPushButton* resumeHeldButton = nullptr;
        QPushButton* walkInButton = nullptr;
        // Pages
        QStackedWidget* pages = nullptr;
        QWidget* mainPage = nullptr;
        QWidget* productSearchPage = nullptr;
        QWidget* customerSearchPage = nullptr;
        QWidget* reprintPage = nullptr;
        QWidget* cashPage = nullptr;
        // Main page
        QTableView* linesGrid = nullptr;
        QTabWidget* quickTabs = nullptr;
        QWidget* quickPage = nullptr;
        std::array<QToolButton*, 28> quickButtons {};
        QToolButton* productListButton = nullptr;
        QToolButton* lineUpButton = nullptr;
        QToolButton* lineDownButton = nullptr;
        QLineEdit* codeEdit = nullptr;
        QLineEdit* quantityEdit = nullptr;
        QLineEdit* lineDiscountEdit = nullptr;
        QPushButton* cashDiscountButton = nullptr;
        QPushButton* productSearchButton = nullptr;
        QPushButton* payButton = nullptr;
        QPushButton* percentToAllButton = nullptr;
        QPushButton* deleteLineButton = nullptr;
        QPushButton* holdButton = nullptr;
        QFrame* cashDiscountPanel = nullptr;
        QLineEdit* cashDiscountEdit = nullptr;
        QFrame* percentToAllPanel = nullptr;
        QLineEdit* percentToAllEdit = nullptr;
        // Product search page
        QGroupBox* productSearchBy = nullptr;
        QRadioButton* productByCode = nullptr;  // by code
        QRadioButton* productByName = nullptr;  // by name
        QLabel* productOrderLabel = nullptr;
        QLineEdit* productSearchEdit = nullptr;
        QTableView* productGrid = nullptr;
        QLabel* productPicture = nullptr;
        QLabel* productPictureCaption = nullptr;
        QPushButton* sellFoundProductButton = nullptr;
        QPushButton* cancelProductSearchButton = nullptr;
        QPushButton* refreshProductsButton = nullptr;
        // Customer search page
        QGroupBox* customerSearchBy = nullptr;
        QRadioButton* customerByCode = nullptr;   // by code
        QRadioButton* customerByName = nullptr;   // by name
        QRadioButton* customerByPhone = nullptr;  // by telephone
        QLineEdit* customerSearchEdit = nullptr;
        QTableView* customerGrid = nullptr;
        QPushButton* useFoundCustomerButton = nullptr;
        QPushButton* cancelCustomerSearchButton = nullptr;
        // Cash page
        QLabel* cashHeadLabel = nullptr;  // names the currency of the amounts
        QGroupBox* currencyBox = nullptr;
        std::array<QRadioButton*, 3> currencyButtons {};  // RadioButton6 to RadioButton8
        QButtonGroup* currencyGroup = nullptr;
        QLabel* dueCaption = nullptr;
        QLabel* dueLabel = nullptr;  // the amount due
        QLabel* receivedCaption = nullptr;
        QLineEdit* receivedEdit = nullptr;  // the money received
        QLabel* changeCaption = nullptr;
        QLabel* changeLabel = nullptr;                  // the change
        std::array<QToolButton*, 11> moneyPictures {};  // Image25 to Image34, Image36
        QPushButton* acceptReceivedButton = nullptr;
        QPushButton* clearReceivedButton = nullptr;
        QPushButton* finishSaleButton = nullptr;
        QPushButton* backToLinesButton = nullptr;
        // Reprint page
        QTableView* billListGrid = nullptr;
        QPushButton* printBillButton = nullptr;
        QPushButton* closeReprintButton = nullptr;
        // Bottom panel
        QLabel* dueDateLabel = nullptr;
        QLabel* creditLabel = nullptr;
        QLabel* taxLabel = nullptr;
        QLabel* discountCaption = nullptr;
        QLabel* discountLabel = nullptr;
        QLabel* bottomTotalLabel = nullptr;
        // Covers the window until the first activation has ended.
        QLabel* loadingCover = nullptr;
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
        // The drawer has opened for this payment (Enter or OK).
        bool drawerOpened = false;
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
