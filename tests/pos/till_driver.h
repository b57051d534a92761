#pragma once

// Drives the quick sale screen from the keyboard on a temporary data folder,
// the way a cashier and a barcode scanner do, and reads back what is stored.
#include "core/app/money.h"
#include "core/db/connection.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/pos/cpos_quick.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

namespace korvel::test {

// A product row for a test case; the columns a till reads.
struct ProductSpec {
    QString code {};
    QString prices = QStringLiteral("10 9 8 7 6");  // pro_sprice, pro_sp2 ... pro_sp5
    QString total = QStringLiteral("1000");         // pro_total, the opening quantity
    QString cutStock = QStringLiteral("1");
    QString typePrice = QStringLiteral("0");
    QString taxRate = QStringLiteral("7");
    QString lot {};
    QString buyPrice = QStringLiteral("5");
    QString mix {};
    QString mixPrices = QStringLiteral("0 0 0");
};

void addProduct(const TempDataFolder& folder, const ProductSpec& product);
// A product that sells at `price` whatever the quantity.
void addPricedProduct(const TempDataFolder& folder, const QString& code, const QString& price);

class TillDriver {
public:
    // Opens the till on the folder and waits until it is ready for a customer.
    explicit TillDriver(ScriptedDialogs& dialogs);
    ~TillDriver();

    Tpos_quick& screen() { return *m_screen; }

    template <typename T = QWidget> T* get(const QString& name) const
    {
        T* widget = m_screen->findChild<T*>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QString text(const QString& name) const;

    // A key as the cashier presses it: to the control that has the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Replaces a field's text by typing, then presses Enter in it.
    void type(const QString& field, const QString& text);
    void click(const QString& button);

    void startWalkIn();
    // Quantity (F9) and line discount (F11) when given, then the code and Enter.
    void sell(const QString& code, const QString& quantity = {}, const QString& discount = {});

private:
    std::unique_ptr<Tpos_quick> m_screen;
};

// Reads the stored bill.
struct StoredLine {
    QString pro_no;
    Money quantity, unitPrice, discount, price, costPrice, taxRate, tax, total;
};
QList<StoredLine> storedLines(const QString& billNumber);
// One column of the header of a bill.
QVariant headerValue(const QString& billNumber, const QString& column);
int count(const QString& sql);

Money money(const char* text);

}  // namespace korvel::test
