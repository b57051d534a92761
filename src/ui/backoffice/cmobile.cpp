/*
 * The sales-document screen is built on the document window through its overridden hooks: the add*
 * and createLinePanel overrides place the extra widgets, and the fill/show/start overrides move
 * the grade, time, deposit, net payable and words in and out of the header. A line goes through
 * the panel in steps. A product is found from the typed text or picked from the list. loadProduct
 * reads its row and fills the defaults. repriceLine and chooseLot set the unit price through
 * saleUnitPrice, using the thresholds read at construction. confirmLine then hands a LineInput to
 * saveLine. The panel shares its state in m_product, m_editAuto, m_editQuantity and m_lotPicked; a
 * set m_editAuto means an existing line is being edited, and the product is then locked.
 * eventFilter turns Return/Enter into a walk through the fields and Escape into closing the panel.
 */
#include "ui/backoffice/cmobile.h"

#include "core/app/common_routines.h"
#include "core/app/dialog_service.h"
#include "core/app/number_format.h"
#include "core/db/stock.h"
#include "core/pos/product_list_model.h"
#include "core/pos/till_bill.h"
#include "ui/backoffice/document_print.h"
#include "ui/backoffice/line_panel.h"
#include "ui/backoffice/product_search_row.h"
#include "ui/pos/product_picture.h"
#include "ui/registry/cfsuit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

QString amountInWords(const Money& amount)
{
    // The amount goes to the word routines as text with two decimals, so 1234.5 becomes "1234.50"
    // before it is spelled out.
    const QString text = amount.toFixed(2);
    // English and Lao have their own routines; every other screen language falls to the Thai one.
    switch (screenLang()) {
    case Lang::English: return AmountInWordsEnglish(text);
    case Lang::Lao: return AmountInWordsLao(text);
    default: return AmountInWordsThai(text);
    }
}

}  // namespace

Tmobile::Tmobile(DocumentPickers pickers, SetPicker setPicker, QWidget* parent)
    : DocumentWindow(1, u"Tmobile"_s, std::move(pickers), parent), m_setPicker(std::move(setPicker))
{
    setObjectName(u"Tmobile"_s);
    // The product list model has to exist before build(), because the line panel binds to
    // *m_products.
    m_products = std::make_unique<ProductListModel>(db());
    build();
    // The thresholds are read once per screen; every later reprice and lot pick uses this copy, so
    // a change in the database shows only on a new screen.
    m_thresholds = readScaleThresholds(db());
    // The print commands name the documents of the kind in force.
    if (rules().isVat()) {
        m_deliveryButton->setText(caption(Tr {u"ใบส่งสินค้า/กำกับ"_s, u"Tax Invoice"_s, u"Tax Invoice"_s}));
        m_receiptButton->setText(caption(Tr {u"ใบเสร็จ/กำกับ"_s, u"Receipt Tax"_s, u"Receipt Tax"_s}));
    } else {
        // Outside VAT the set command shows dashes, and setPrintEnabled keeps it disabled.
        m_setButton->setText(u"------"_s);
    }
    // An empty SetPicker (a default-constructed std::function) leaves the add-set command disabled
    // for the life of the screen.
    m_addSetButton->setEnabled(static_cast<bool>(m_setPicker));
}

Tmobile::~Tmobile() = default;

DocumentPickers Tmobile::defaultPickers()
{
    return registryPickers(true);
}

namespace {

// The sales document as the set picker sees it.
class SalesDocumentSetHost : public SetPickerHost {
public:
    // The host keeps a reference to the screen, so it must not outlive it; defaultSetPicker makes
    // one on the stack for a single pickSet call.
    explicit SalesDocumentSetHost(Tmobile& screen) : m_screen(screen) { }

    SetTarget setTarget() const override
    {
        SetTarget target;
        target.kind = m_screen.documentKindInForce();
        target.number = m_screen.documentNumber();
        target.customerCode = m_screen.customerCode();
        target.branch = m_screen.rules().branchNo;
        target.typeVat = m_screen.rules().typeVat;
        // Date and time come from the shown header only; with no header shown they keep the
        // defaults of SetTarget.
        if (const auto& header = m_screen.shownHeader()) {
            target.date = header->inv_date;
            target.time = header->inv_time;
        }
        return target;
    }
    void setEntryMode(const QString& mode) override
    {
        // Only the exact string "add" selects Add mode; any other string, the empty one included,
        // gives Normal.
        m_screen.setEntryMode(mode == u"add"_s ? DocumentWindow::Mode::Add : DocumentWindow::Mode::Normal);
    }
    DocumentTotals totalsFromLines(Tx& tx) override
    {
        // The totals are rewritten inside the caller's transaction, so they commit or roll back
        // together with the set's lines.
        return rewriteDocumentTotals(tx, m_screen.rules(), m_screen.documentNumber());
    }
    void reloadLines() override { m_screen.rereadLines(); }

private:
    Tmobile& m_screen;
};

}  // namespace

Tmobile::SetPicker Tmobile::defaultSetPicker()
{
    // Each call builds a fresh host that lives only while pickSet runs, so no host outlives the
    // call.
    return [](Tmobile& screen) {
        SalesDocumentSetHost host(screen);
        Tfsuit::pickSet(host, &screen);
    };
}

// ---- Layout ----

void Tmobile::addPrintCommands(QHBoxLayout* toolbar)
{
    m_deliveryButton = namedButton(this, u"deliveryNoteButton"_s);
    m_receiptButton = namedButton(this, u"receiptButton"_s);
    m_setButton = namedButton(this, u"documentSetButton"_s);
    toolbar->addWidget(m_deliveryButton);
    toolbar->addWidget(m_receiptButton);
    toolbar->addWidget(m_setButton);
    // Each command prints the shown document; print does nothing when no header is shown.
    connect(m_deliveryButton, &QPushButton::clicked, this, [this] { print(DocumentType::DeliveryNote); });
    connect(m_receiptButton, &QPushButton::clicked, this, [this] { print(DocumentType::Receipt); });
    connect(m_setButton, &QPushButton::clicked, this, [this] { print(DocumentType::Set); });
}

void Tmobile::addHeaderExtras(QGridLayout* grid, int row)
{
    m_grade = namedLabel(this, u"gradeValue"_s);
    m_time = namedLabel(this, u"timeValue"_s);
    // Grade sits in columns 0 and 1 and time in columns 3 and 4 of the row the base window gives.
    grid->addWidget(namedLabel(this, u"gradeLabel"_s), row, 0);
    grid->addWidget(m_grade, row, 1);
    grid->addWidget(namedLabel(this, u"timeLabel"_s), row, 3);
    grid->addWidget(m_time, row, 4);
}

void Tmobile::addTotalsExtras(QVBoxLayout* totals)
{
    m_deposit = namedBox(this, u"depositBox"_s);
    m_netPayable = namedLabel(this, u"netPayableValue"_s);
    m_words = namedLabel(this, u"amountInWords"_s);
    m_words->setWordWrap(true);
    // The width cap makes a long amount in words wrap onto more lines instead of widening the
    // totals column.
    m_words->setMaximumWidth(260);
    totals->addWidget(namedLabel(this, u"depositLabel"_s));
    totals->addWidget(m_deposit);
    totals->addWidget(namedLabel(this, u"netPayableLabel"_s));
    totals->addWidget(m_netPayable);
    totals->addWidget(m_words);
    // The deposit and the header discount are both checked through moneyBoxLeft when the user
    // leaves them, so both follow the same rules for numbers and negatives.
    connect(m_deposit, &QLineEdit::editingFinished, this, [this] { moneyBoxLeft(m_deposit); });
    connect(discountBox(), &QLineEdit::editingFinished, this, [this] { moneyBoxLeft(discountBox()); });
}

void Tmobile::addLineCommands(QVBoxLayout* commands)
{
    m_addSetButton = namedButton(this, u"addSetButton"_s);
    commands->addWidget(m_addSetButton);
    connect(m_addSetButton, &QPushButton::clicked, this, &Tmobile::addProductSet);
}

QWidget* Tmobile::createLinePanel()
{
    // The frame lays the panel out; every widget made here is parented to the panel, and the two
    // lists stay hidden until their commands open them.
    LinePanelFrame frame(m_search, *m_products);
    QFrame* panel = frame.panel();
    m_stockMark = namedLabel(panel, u"stockMark"_s);
    m_balance = namedLabel(panel, u"balanceLabel"_s);
    m_lotBox = namedBox(panel, u"lotBox"_s, 20);
    m_lotBox->setReadOnly(true);
    m_detailBox = namedBox(panel, u"detailBox"_s, 20);
    m_buyPriceBox = namedBox(panel, u"buyPriceBox"_s);
    m_buyPriceBox->setReadOnly(true);
    m_qtyBox = namedBox(panel, u"qtyBox"_s);
    m_unitPriceBox = namedBox(panel, u"unitPriceBox"_s);
    m_discountBox = namedBox(panel, u"lineDiscountBox"_s);
    frame.addPair(m_stockMark, m_balance);
    frame.addField(u"lotLabel"_s, m_lotBox);
    frame.addField(u"detailLabel"_s, m_detailBox);
    frame.addField(u"buyPriceLabel"_s, m_buyPriceBox);
    frame.addField(u"qtyLabel"_s, m_qtyBox);
    frame.addField(u"unitPriceLabel"_s, m_unitPriceBox);
    frame.addField(u"lineDiscountLabel"_s, m_discountBox);
    m_picture = namedLabel(panel, u"productPicture"_s);
    m_picture->setFixedSize(160, 120);
    m_picture->setScaledContents(true);
    m_pictureName = namedLabel(panel, u"productPictureName"_s);
    frame.addWide(m_picture);
    frame.addWide(m_pictureName);

    m_confirmButton = frame.addCommand(u"confirmLineButton"_s);
    QPushButton* closeButton = frame.addCommand(u"closePanelButton"_s);
    QPushButton* oldPriceButton = frame.addCommand(u"oldPriceButton"_s);
    m_lotListButton = frame.addCommand(u"lotListButton"_s);
    m_lots = new QListWidget(panel);
    m_lots->setObjectName(u"lotList"_s);
    m_lots->hide();
    m_oldPrices = new QListWidget(panel);
    m_oldPrices->setObjectName(u"oldPriceList"_s);
    m_oldPrices->hide();
    frame.addToCommands(m_lots);
    frame.addToCommands(m_oldPrices);

    connect(m_confirmButton, &QPushButton::clicked, this, &Tmobile::confirmLine);
    connect(closeButton, &QPushButton::clicked, this, &Tmobile::closePanel);
    connect(oldPriceButton, &QPushButton::clicked, this, &Tmobile::toggleOldPrices);
    connect(m_lotListButton, &QPushButton::clicked, this, &Tmobile::toggleLotList);
    connect(m_lots, &QListWidget::itemClicked, this, &Tmobile::chooseLot);
    // Clicking an earlier price copies its text as the unit price and closes the list.
    connect(m_oldPrices, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        m_unitPriceBox->setText(item->text());
        m_oldPrices->hide();
    });
    // The list follows each key typed in the product box.
    connect(m_search.productBox, &QLineEdit::textEdited, this, [this](const QString& text) {
        // findPrefix gives a negative row when no product starts with the text; the list then
        // keeps its current row.
        const int row = m_products->findPrefix(text);
        if (row >= 0)
            m_search.list->setCurrentIndex(m_products->index(row, 0));
    });
    connect(m_search.list, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (loadProduct(m_products->code(index.row())))
            m_qtyBox->setFocus();
    });
    connect(m_qtyBox, &QLineEdit::editingFinished, this, &Tmobile::repriceLine);
    // Every widget listed here sends its keys through eventFilter, which drives the Return/Enter
    // walk and the Escape close.
    for (QWidget* w : std::initializer_list<QWidget*> {
             m_search.productBox, m_detailBox, m_qtyBox, m_unitPriceBox, m_discountBox, m_search.list, m_lots, panel})
        w->installEventFilter(this);
    return panel;
}

QList<Caption> Tmobile::screenCaptions() const
{
    return mobileCaptions();
}

QString Tmobile::windowCaption() const
{
    // The VAT flag picks the tax-invoice title; otherwise the delivery-order title is used, in the
    // screen language.
    const bool vat = rules().isVat();
    switch (screenLang()) {
    case Lang::English: return vat ? u"TAX INVOICE "_s : u"Temp  DELIVERY  ORDER"_s;
    case Lang::Lao: return vat ? u"ຂາຍໂດຍໃບອາກອນ TAX INVOICE "_s : u"ຂາຍໂດຍໃບສົ່ງສິນຄ້າ Temp DELIVERY ORDER"_s;
    default: return vat ? u"ขายสินค้าโดย ใบกำกับภาษี  TAX INVOICE "_s : u"ขายสินค้าโดย ใบส่งของ ชั่วคราว  DELIVERY  ORDER"_s;
    }
}

void Tmobile::setPrintEnabled(bool enabled)
{
    m_deliveryButton->setEnabled(enabled);
    m_receiptButton->setEnabled(enabled);
    // Kind 1 has no document set.
    m_setButton->setEnabled(enabled && rules().isVat());
}

// ---- The header ----

void Tmobile::startHeaderExtras()
{
    m_grade->clear();
    m_time->clear();
    // A new header starts with a deposit of "0" and a net payable of "0.00", before any totals are
    // computed.
    m_deposit->setText(u"0"_s);
    m_words->clear();
    m_netPayable->setText(u"0.00"_s);
}

void Tmobile::partyChosen(const DocumentParty& party)
{
    m_grade->setText(party.group);
}

void Tmobile::headerModeChanged()
{
    // The deposit can be typed only while the header is being added or edited, not in Normal mode.
    m_deposit->setReadOnly(headerMode() == Mode::Normal);
}

void Tmobile::fillHeaderInput(HeaderInput& input) const
{
    input.cust_disc = party().discount;
    const Money deposit = moneyIn(m_deposit);
    // A negative deposit is stored as an empty Money, so a typed -50 is saved as no deposit.
    input.deposit = deposit.isNegative() ? Money() : deposit;
}

void Tmobile::showHeaderExtras(const std::optional<DocumentHeader>& header)
{
    m_grade->setText(party().group);
    m_time->setText(header ? header->inv_time : QString());
    // With no header shown, the time is blank and the deposit shows "0".
    m_deposit->setText(header ? header->earn.toText() : u"0"_s);
}

void Tmobile::showTotalsExtras(const DocumentTotals& totals)
{
    m_netPayable->setText(formatNumber(u"#,##0.00"_s, totals.netPayable()));
    // The words spell the grand total, not the net payable, and show only while a header is shown.
    m_words->setText(shownHeader() ? amountInWords(totals.sumTotal) : QString());
}

// Leaving the discount or the deposit box: no negative amount, and no text
// that is not a number; the totals shown follow what is typed.
void Tmobile::moneyBoxLeft(QLineEdit* box)
{
    // In Normal mode the boxes are not being typed in, so nothing is checked or recomputed.
    if (headerMode() == Mode::Normal)
        return;
    const auto value = Money::fromText(box->text());
    // Text that is not a number, such as "abc", brings a message, resets the box to 0.00 and
    // returns focus to it; a negative value such as -5 is reset without a message.
    if (!value) {
        informText(u"Data Error..."_s);
        box->setText(u"0.00"_s);
        box->setFocus();
    } else if (value->isNegative()) {
        box->setText(u"0.00"_s);
    }
    // The totals are recomputed whatever the outcome, so the corrected value shows at once.
    showTypedTotals();
}

void Tmobile::showTypedTotals()
{
    // The totals are computed from the lines on screen and the typed discount and deposit, not
    // from the saved document.
    QList<TotalsLine> lines;
    for (const QSqlRecord& line : shownLines())
        lines.append(totalsLineOf(line));
    const DocumentTotals totals = documentTotals(rules(), lines, typedDiscount(), moneyIn(m_deposit));
    showTotals(totals);
    // Under VAT the header discount box is reset to 0.00 only after the totals above have used its
    // value.
    if (rules().isVat())
        discountBox()->setText(u"0.00"_s);
}

// ---- The line panel ----

void Tmobile::clearPanel()
{
    // The panel returns to a new-line state: no product, no picked lot, quantity 1, and prices and
    // discount 0.
    m_product.reset();
    m_lotPicked = false;
    for (QLineEdit* b : {m_search.productBox, m_lotBox, m_detailBox})
        b->clear();
    m_qtyBox->setText(u"1"_s);
    m_unitPriceBox->setText(u"0"_s);
    m_discountBox->setText(u"0"_s);
    m_buyPriceBox->setText(u"0"_s);
    m_balance->clear();
    m_stockMark->setText(u" <Not Update Stock>"_s);
    m_picture->clear();
    m_pictureName->clear();
    m_lots->hide();
    m_oldPrices->hide();
    // The lot list is hidden, so the lot command goes back to its opening caption.
    m_lotListButton->setText(caption(Tr {u"เปิด Lot-S/N"_s, u"Lot No-S/N"_s, {}}));
}

void Tmobile::openLinePanel(const std::optional<QSqlRecord>& line)
{
    // The panel and the edit state are cleared first, so an edit never inherits a product or a
    // line id from the line before.
    clearPanel();
    m_editAuto.reset();
    m_search.choice->setCurrentIndex(0);
    m_products->reload();
    if (line) {
        // A line without a product code cannot be edited here; the panel closes at once.
        if (line->value(u"pro_no"_s).toString().isEmpty()) {
            informText(u"รายการนี้ไม่สามารถแก้ไขได้ ต้องลบอกกแล้วเพิ่มใหม่..."_s);
            closeLinePanel();
            return;
        }
        // m_editAuto is set before loadProduct, so loadProduct skips the new-line defaults; the
        // saved line's values then fill the boxes.
        m_editAuto = line->value(u"auto"_s).toLongLong();
        // The saved quantity is kept so that repriceLine keeps the line's own price until the
        // quantity is changed.
        m_editQuantity = Money::fromVariant(line->value(u"pro_qty"_s));
        loadProduct(line->value(u"pro_no"_s).toString());
        m_lotBox->setText(line->value(u"attrib"_s).toString());
        m_detailBox->setText(line->value(u"attrib2"_s).toString());
        m_qtyBox->setText(m_editQuantity.toText());
        m_unitPriceBox->setText(Money::fromVariant(line->value(u"unit_price"_s)).toText());
        m_discountBox->setText(Money::fromVariant(line->value(u"discount"_s)).toText());
        m_buyPriceBox->setText(Money::fromVariant(line->value(u"s_price"_s)).toText());
        showBalance();
    }
    m_search.productBox->setFocus();
}

void Tmobile::closeLinePanel()
{
    // The panel is cleared and the edit id dropped before the base window closes it, so the next
    // opening starts clean.
    clearPanel();
    m_editAuto.reset();
    DocumentWindow::closeLinePanel();
}

void Tmobile::closePanel()
{
    closeLinePanel();
}

void Tmobile::showBalance()
{
    // With no product loaded there is no balance to show.
    if (!m_product) {
        m_balance->clear();
        return;
    }
    const QString lot = m_lotBox->text();
    // A lot picked from the list shows lotStock for that lot; a lot typed or taken by default
    // shows lotBalance.
    const Money balance =
        m_lotPicked ? lotStock(db(), m_product->pro_no, lot) : lotBalance(db(), m_product->pro_no, lot);
    m_balance->setText(u"คงเหลือ : "_s + balance.toText());
}

void Tmobile::findProduct()
{
    const QString text = m_search.productBox->text().trimmed();
    // Blank text is not searched; it empties the panel.
    if (text.isEmpty()) {
        m_product.reset();
        clearPanel();
        return;
    }
    const QString code = m_search.findCode(db(), *m_products, text);
    // When nothing matches, the text is selected so the next keys replace it.
    if (code.isEmpty()) {
        productNotFound();
        m_search.productBox->selectAll();
        return;
    }
    if (loadProduct(code))
        m_qtyBox->setFocus();
}

bool Tmobile::loadProduct(const QString& code)
{
    // While a line is being edited, a different code is refused and the box goes back to the
    // line's product; the first load of an edit passes because openLinePanel has cleared
    // m_product.
    if (m_editAuto && m_product && code != m_product->pro_no) {
        informText(u"การแก้ไข ไม่สามารถเปลี่ยนเป็นสินค้าอื่นได้...\nถ้าต้องการเปลี่ยน ต้องลบรายการนี้ก่อน แล้วเพิ่มใหม่"_s);
        m_search.productBox->setText(m_product->pro_no);
        return false;
    }
    QSqlQuery query = db().select(u"select pro_no, pro_name, pro_unit, cut_stock, type_price, pro_mix, lot_default, "
                                  u"tax_rate, pro_bprice from product where pro_no = :m_Pro_No"_s,
        {{u":m_Pro_No"_s, code}});
    // An unknown code returns false and leaves the panel as it was.
    if (!query.next())
        return false;
    PanelProduct product;
    product.pro_no = query.value(0).toString();
    product.pro_name = query.value(1).toString();
    product.pro_unit = query.value(2).toString();
    product.cut_stock = query.value(3).toString();
    product.type_price = query.value(4).toString();
    product.pro_mix = query.value(5).toString();
    product.lot_default = query.value(6).toString();
    product.taxRate = Money::fromVariant(query.value(7));
    const Money buyPrice = Money::fromVariant(query.value(8));
    // A negative purchase price is shown and carried as an empty Money.
    product.buyPrice = buyPrice.isNegative() ? Money() : buyPrice;
    query.finish();
    // This is worked out before m_product is replaced, so loading the same code again keeps what
    // the user has already typed.
    const bool sameProduct = m_product && m_product->pro_no == product.pro_no;
    m_product = product;
    m_search.productBox->setText(product.pro_no);
    m_stockMark->setText(product.cut_stock == u"0"_s ? u"  <Not Update Stock>"_s : u"  <Update Stock>"_s);
    showProductPicture(m_picture, m_pictureName, product.pro_no, u"ไม่พบรูป ..."_s);
    // The defaults (the product's default lot, quantity 1, the customer's discount, the purchase
    // price and a fresh price) fill in only for a new line whose product changed.
    if (!m_editAuto && !sameProduct) {
        m_lotPicked = false;
        m_lotBox->setText(product.lot_default);
        m_qtyBox->setText(u"1"_s);
        m_discountBox->setText(party().discount.toText());
        m_buyPriceBox->setText(product.buyPrice.toText());
        repriceLine();
    }
    showBalance();
    return true;
}

// The unit price of the level that applies to the quantity (or the grade),
// from the lot's received prices. An edited line keeps its own price unless
// its quantity changed.
void Tmobile::repriceLine()
{
    if (!m_product)
        return;
    // The quantity must be a number. Zero or less leaves the price alone. An edited line whose
    // quantity is unchanged keeps its price: a line saved with 5 keeps its price when 5 is typed
    // again, and typing 6 prices it afresh.
    const auto quantity = Money::fromText(m_qtyBox->text());
    if (!quantity) {
        informText(u"ไม่ใช่ตัวเลข..."_s);
        return;
    }
    if (*quantity <= Money())
        return;
    if (m_editAuto && *quantity == m_editQuantity)
        return;
    m_unitPriceBox->setText(saleUnitPrice(db(), m_product->pro_no, m_lotBox->text(), m_product->cut_stock,
        m_product->type_price, m_thresholds, *quantity, party().group)
                                .toText());
}

void Tmobile::toggleLotList()
{
    if (m_lots->isVisible()) {
        m_lots->hide();
        m_lotListButton->setText(caption(Tr {u"เปิด Lot-S/N"_s, u"Lot No-S/N"_s, {}}));
        return;
    }
    // The list is refilled each time it opens; with no product loaded, an empty code is passed.
    listReceivedLots(m_lots, m_product ? m_product->pro_no : QString());
    m_lots->show();
    m_lotListButton->setText(caption(Tr {u"ปิด Lot-S/N"_s, u"Close Lot-S/N"_s, {}}));
}

// A lot chosen from the list: its cost, no discount, its own stock as the
// balance and the price level of its received prices for the quantity
// already typed (a clerk who typed 12 and then picks the lot sells 12).
void Tmobile::chooseLot()
{
    QListWidgetItem* item = m_lots->currentItem();
    if (!item || !m_product)
        return;
    // The lot code comes from the item's UserRole data, not from its shown text.
    const QString lot = item->data(Qt::UserRole).toString();
    m_lotBox->setText(lot);
    m_lotPicked = true;
    m_buyPriceBox->setText(costPerUnit(db(), m_product->pro_no, lot).toText());
    m_discountBox->setText(u"0"_s);
    showBalance();
    // A quantity that is not a number prices the lot for one unit.
    const Money quantity = Money::fromText(m_qtyBox->text()).value_or(Money::fromUnits(1));
    m_unitPriceBox->setText(saleUnitPrice(db(), m_product->pro_no, lot, m_product->cut_stock, m_product->type_price,
        m_thresholds, quantity, party().group)
                                .toText());
    m_lots->hide();
    m_lotListButton->setText(caption(Tr {u"เปิด Lot-S/N"_s, u"Lot No-S/N"_s, {}}));
    m_qtyBox->setFocus();
}

void Tmobile::toggleOldPrices()
{
    if (m_oldPrices->isVisible()) {
        m_oldPrices->hide();
        return;
    }
    // The earlier prices are read again each time the list opens; with no product loaded, an empty
    // code is passed.
    listEarlierPrices(m_oldPrices, m_product ? m_product->pro_no : QString());
    m_oldPrices->show();
}

void Tmobile::confirmLine()
{
    // A loaded product is not enough on its own; the product box must still hold text.
    if (!m_product || m_search.productBox->text().trimmed().isEmpty()) {
        inform(Tr {u"ยังไม่ได้ใส่รายการสินค้า...."_s, u"No product data...."_s, {}});
        m_search.productBox->setFocus();
        return;
    }
    // The boxes are checked in the order quantity, discount, unit price; the first bad one gets
    // focus, with no message.
    for (QLineEdit* number : {m_qtyBox, m_discountBox, m_unitPriceBox}) {
        if (!IsNumberText(number->text())) {
            number->setFocus();
            return;
        }
    }
    LineInput input;
    input.autoId = m_editAuto;
    input.pro_no = m_product->pro_no;
    input.pro_name = m_product->pro_name;
    input.pro_mix = m_product->pro_mix;
    input.pro_unit = m_product->pro_unit;
    input.type_price = m_product->type_price;
    input.taxRate = m_product->taxRate;
    input.cut_stock = m_product->cut_stock;
    input.attrib = m_lotBox->text();
    input.attrib2 = m_detailBox->text();
    input.quantity = moneyIn(m_qtyBox);
    input.unitPrice = moneyIn(m_unitPriceBox);
    input.discount = moneyIn(m_discountBox);
    input.costPrice = moneyIn(m_buyPriceBox);
    // The stock check counts the opening balance only when the lot was not picked from the list,
    // the same split that showBalance uses.
    input.balanceWithOpening = !m_lotPicked;
    // A new line's warranty runs from today for the product's period; an
    // edited line keeps the end it was sold with.
    if (!m_editAuto) {
        input.warrantyPeriod =
            db().scalar(u"select warn_term from product where pro_no = :p"_s, {{u":p"_s, input.pro_no}}).toString();
    }
    // A zero price only warns; the line is still saved.
    if (input.unitPrice.isZero())
        inform(Tr {u"มีข้อมูลราคา 0 บาท ...."_s, u"Found price as 0 ...."_s, u"ມີຊ້ອມຼລຊາຍຮາຕາ 0...."_s});
    // On failure the panel stays open with the typed values; for too little stock the balance
    // label shows the stock that saveLine returned.
    const LineResult result = saveLine(db(), rules(), shownNumber(), input);
    if (!result.saved()) {
        showLineProblem(result.problem, input);
        if (result.problem == LineProblem::NotEnoughStock)
            m_balance->setText(u"คงเหลือ : "_s + result.balance.toText());
        return;
    }
    // The panel closes before lineSaved gets the new line's id.
    closeLinePanel();
    lineSaved(result.autoId);
}

void Tmobile::addProductSet()
{
    // A set can be added only to a saved document that is not being edited.
    if (!shownHeader() || headerMode() != Mode::Normal) {
        inform(Tr {u"ยังไม่มีใบสำคัญ ..."_s, u"No document ..."_s, {}});
        return;
    }
    if (m_setPicker)
        m_setPicker(*this);
    // The line mode is reset and the document re-read even when no picker was given.
    setLineMode(Mode::Normal);
    reloadShown();
}

void Tmobile::print(DocumentType type)
{
    // The document is printed by the number of the shown header.
    if (shownHeader())
        printSaleDocument(db(), shownHeader()->inv_no, type);
}

// ---- Keys ----

bool Tmobile::eventFilter(QObject* watched, QEvent* event)
{
    // Escape closes the panel only while a line is being added or edited.
    const int key = keyPressedWithin(m_search.productBox->parentWidget(), watched, event);
    if (key == Qt::Key_Escape && lineMode() != Mode::Normal) {
        closePanel();
        return true;
    }
    // Return or Enter is consumed for every watched widget, listed or not. In order: product box
    // searches, list loads, lot list picks, detail goes to quantity, quantity reprices and goes to
    // unit price, unit price goes to discount, discount goes to the confirm command.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (watched == m_search.productBox) {
            findProduct();
        } else if (watched == m_search.list) {
            if (loadProduct(m_products->code(m_search.list->currentIndex().row())))
                m_qtyBox->setFocus();
        } else if (watched == m_lots) {
            chooseLot();
        } else if (watched == m_detailBox) {
            m_qtyBox->setFocus();
        } else if (watched == m_qtyBox) {
            repriceLine();
            m_unitPriceBox->setFocus();
        } else if (watched == m_unitPriceBox) {
            m_discountBox->setFocus();
        } else if (watched == m_discountBox) {
            m_confirmButton->setFocus();
        }
        return true;
    }
    return DocumentWindow::eventFilter(watched, event);
}

}  // namespace korvel
