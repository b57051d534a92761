/*
 * Runs the goods-received screen on top of DocumentWindow: a panel for one purchase line is filled
 * from a product row or an edited line, checked, and handed to saveLine. Panel state is m_product
 * (empty on free-text lines), m_freeText and m_editAuto (the edited line's id). openLinePanel sets
 * it, findProduct and loadProduct change it, and clearPanel and closeLinePanel reset it.
 * eventFilter routes Enter in the product box to findProduct, in the search list to loadProduct
 * and elsewhere to moveFocusOn, and routes Escape to closePanel. After a save, adding clears the
 * panel for the next line, while editing closes it.
 */
#include "ui/backoffice/cInstock.h"

#include "core/app/common_routines.h"
#include "core/app/dialog_service.h"
#include "core/db/stock.h"
#include "core/pos/product_list_model.h"
#include "core/pos/till_bill.h"
#include "ui/backoffice/document_print.h"
#include "ui/backoffice/line_panel.h"
#include "ui/backoffice/product_search_row.h"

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

// Built once: an empty first entry meaning no warranty, then nine day counts, six month counts and
// three year counts, 19 entries in all. loadProduct and confirmLine treat index 0 as no period.
const QStringList& warrantyPeriods()
{
    static const QStringList periods = [] {
        QStringList list {u""_s};
        for (int days : {3, 7, 15, 30, 45, 60, 90, 120, 180})
            list << QString::number(days) + u" ว."_s;
        for (int months = 1; months <= 6; ++months)
            list << QString::number(months) + u" ด."_s;
        for (int years = 1; years <= 3; ++years)
            list << QString::number(years) + u" ป."_s;
        return list;
    }();
    return periods;
}

// Reformats a stored numeric value through Money so a panel box shows it in Money's text form.
QString moneyText(const QVariant& value)
{
    return Money::fromVariant(value).toText();
}

}  // namespace

Tinstock::Tinstock(DocumentPickers pickers, QWidget* parent)
    : DocumentWindow(3, u"Tinstock"_s, std::move(pickers), parent)
{
    setObjectName(u"Tinstock"_s);
    // Created before build(), as createLinePanel dereferences *m_products when it sets up the
    // search row.
    m_products = std::make_unique<ProductListModel>(db());
    build();
    // Hiding the lot column needs the search list to exist, so it follows build().
    m_search.list->setColumnHidden(ProductListModel::LotColumn, true);
    // Read once. setSalePriceCaptions shows these thresholds on the sale-price labels of products
    // whose type_price is not "1".
    m_thresholds = readScaleThresholds(db());
    // On the VAT kind the English caption of the print command also serves Lao.
    if (rules().isVat() && screenLang() == Lang::Lao)
        m_printButton->setText(u"Purchase"_s);
}

Tinstock::~Tinstock() = default;

DocumentPickers Tinstock::defaultPickers()
{
    return registryPickers(false);
}

// ---- Layout ----

void Tinstock::addPrintCommands(QHBoxLayout* toolbar)
{
    // Kept as a member so the constructor can recaption it and setPrintEnabled can switch it on
    // and off.
    m_printButton = new QPushButton(this);
    m_printButton->setObjectName(u"printButton"_s);
    m_printButton->setAutoDefault(false);
    toolbar->addWidget(m_printButton);
    connect(m_printButton, &QPushButton::clicked, this, &Tinstock::printDocument);
}

QWidget* Tinstock::createLinePanel()
{
    LinePanelFrame frame(m_search, *m_products);
    QFrame* panel = frame.panel();
    // Fills its own background so the palette colour set by setStockMark is painted.
    m_stockMark = namedLabel(panel, u"stockMark"_s);
    m_stockMark->setAutoFillBackground(true);
    m_balance = namedLabel(panel, u"balanceLabel"_s);
    m_lotBox = namedBox(panel, u"lotBox"_s, 20);
    m_detailBox = namedBox(panel, u"detailBox"_s, 20);
    m_expiryBox = namedBox(panel, u"expiryBox"_s, 10);
    m_warrantyList = new QComboBox(panel);
    m_warrantyList->setObjectName(u"warrantyList"_s);
    m_warrantyList->addItems(warrantyPeriods());
    m_qtyBox = namedBox(panel, u"qtyBox"_s);
    m_unitBox = namedBox(panel, u"unitBox"_s, 10);
    m_priceBox = namedBox(panel, u"purchasePriceBox"_s);
    m_discountBox = namedBox(panel, u"lineDiscountBox"_s);
    frame.addPair(m_stockMark, m_balance);
    frame.addField(u"lotLabel"_s, m_lotBox);
    frame.addField(u"detailLabel"_s, m_detailBox);
    frame.addField(u"expiryLabel"_s, m_expiryBox);
    frame.addField(u"warrantyLabel"_s, m_warrantyList);
    frame.addField(u"qtyLabel"_s, m_qtyBox);
    frame.addField(u"unitLabel"_s, m_unitBox);
    frame.addField(u"purchasePriceLabel"_s, m_priceBox);
    frame.addField(u"lineDiscountLabel"_s, m_discountBox);
    frame.addWide(namedLabel(panel, u"salePricesLabel"_s));
    // There are five sale-price levels, each a label beside a box, and setSalePriceCaptions later
    // replaces the label text. m_salePrices[0] is level 1.
    for (int i = 0; i < 5; ++i) {
        m_salePriceLabels[i] = namedLabel(panel, u"salePriceLabel"_s + QString::number(i + 1));
        m_salePrices[i] = namedBox(panel, u"salePriceBox"_s + QString::number(i + 1));
        frame.addPair(m_salePriceLabels[i], m_salePrices[i]);
    }

    m_confirmButton = frame.addCommand(u"confirmLineButton"_s);
    QPushButton* closeButton = frame.addCommand(u"closePanelButton"_s);
    m_oldPriceButton = frame.addCommand(u"oldPriceButton"_s);
    m_lotListButton = frame.addCommand(u"lotListButton"_s);
    // The old-price list and the lot list share the command area and start hidden. Each toggle
    // hides the other first, so at most one shows.
    m_oldPricePanel = new QWidget(panel);
    auto* old = new QVBoxLayout(m_oldPricePanel);
    old->setContentsMargins(0, 0, 0, 0);
    m_oldPrices = new QListWidget(m_oldPricePanel);
    m_oldPrices->setObjectName(u"oldPriceList"_s);
    QPushButton* useOld = namedButton(m_oldPricePanel, u"useOldPriceButton"_s);
    QPushButton* cancelOld = namedButton(m_oldPricePanel, u"cancelOldPriceButton"_s);
    old->addWidget(m_oldPrices);
    old->addWidget(useOld);
    old->addWidget(cancelOld);
    m_oldPricePanel->hide();
    m_lots = new QListWidget(panel);
    m_lots->setObjectName(u"lotList"_s);
    m_lots->hide();
    frame.addToCommands(m_oldPricePanel);
    frame.addToCommands(m_lots);

    connect(m_confirmButton, &QPushButton::clicked, this, &Tinstock::confirmLine);
    connect(closeButton, &QPushButton::clicked, this, &Tinstock::closePanel);
    connect(m_oldPriceButton, &QPushButton::clicked, this, &Tinstock::toggleOldPrices);
    connect(m_lotListButton, &QPushButton::clicked, this, &Tinstock::toggleLotList);
    // Copies the selected earlier price into the purchase price. With no selection, the panel just
    // closes.
    connect(useOld, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = m_oldPrices->currentItem())
            m_priceBox->setText(item->text());
        m_oldPricePanel->hide();
    });
    connect(cancelOld, &QPushButton::clicked, m_oldPricePanel, &QWidget::hide);
    // A clicked row loads its product, and focus moves to the lot only when loading succeeds.
    connect(m_search.list, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (loadProduct(m_products->code(index.row())))
            m_lotBox->setFocus();
    });
    // The balance is per lot, so leaving the lot box refreshes it.
    connect(m_lotBox, &QLineEdit::editingFinished, this, &Tinstock::showBalance);
    for (int i = 0; i < 5; ++i)
        connect(m_salePrices[i], &QLineEdit::editingFinished, this, [this, i] { salePriceLeft(i); });
    // The panel itself and each field are filtered so eventFilter sees their focus changes and
    // their Enter and Escape keys.
    for (QWidget* w : std::initializer_list<QWidget*> {m_search.productBox, m_lotBox, m_detailBox, m_expiryBox,
             m_warrantyList, m_qtyBox, m_unitBox, m_priceBox, m_discountBox, m_salePrices[0], m_salePrices[1],
             m_salePrices[2], m_salePrices[3], m_salePrices[4], m_search.list, panel})
        w->installEventFilter(this);
    return panel;
}

QList<Caption> Tinstock::screenCaptions() const
{
    return instockCaptions();
}

QString Tinstock::windowCaption() const
{
    // The English and Thai captions end with the business name; the Lao caption does not.
    const bool vat = rules().isVat();
    switch (screenLang()) {
    case Lang::English: return (vat ? u"  Tax Order.. "_s : u"  Order.. "_s) + m_businessName + u"."_s;
    case Lang::Lao: return vat ? u"ซื้อสินค้า/วัตถุดิบ โดยภาษีมูลค่าเพิ่ม"_s : u"ຊື້ສິນຄ້າໂດຍພາສີເຫມາຈ່າຍ"_s;
    default: return (vat ? u"  ซื้อโดยภาษีมูลค่าเพิ่ม.. "_s : u"  ซื้อโดยภาษีเหมาจ่าย.. "_s) + m_businessName + u"."_s;
    }
}

void Tinstock::setPrintEnabled(bool enabled)
{
    m_printButton->setEnabled(enabled);
}

// ---- The line panel ----

void Tinstock::clearPanel()
{
    // Returns the panel to its empty state: no product, not free text, quantity 1, prices and
    // discount 0. The warranty goes back to its empty entry, and the placeholder is cleared so no
    // kept warranty end shows.
    m_product.reset();
    m_freeText = false;
    for (QLineEdit* b : {m_search.productBox, m_lotBox, m_detailBox, m_expiryBox, m_unitBox})
        b->clear();
    m_warrantyList->setCurrentIndex(0);
    m_warrantyList->setPlaceholderText(QString());
    m_qtyBox->setText(u"1"_s);
    m_priceBox->setText(u"0"_s);
    m_discountBox->setText(u"0"_s);
    for (QLineEdit* price : m_salePrices)
        price->setText(u"0"_s);
    m_balance->clear();
    // Shows the Update Stock mark, as when focus enters the product box. The unit stays read-only
    // until free text is chosen.
    setStockMark(true);
    m_unitBox->setReadOnly(true);
    m_oldPricePanel->hide();
    m_lots->hide();
    m_lotListButton->setText(caption(Tr {u"เปิด Lot-S/N"_s, u"Open Lot-S/N"_s, {}}));
}

void Tinstock::openLinePanel(const std::optional<QSqlRecord>& line)
{
    clearPanel();
    // m_editAuto stays empty for a new line and is set below only for an edited one; confirmLine
    // passes it on as autoId.
    m_editAuto.reset();
    m_search.choice->setCurrentIndex(0);
    m_products->reload();
    // Captions start as threshold captions, since "0" is not "1"; an edited line resets them from
    // its own type_price.
    setSalePriceCaptions(u"0"_s);
    if (line) {
        m_editAuto = line->value(u"auto"_s).toLongLong();
        const QString code = line->value(u"pro_no"_s).toString();
        // An edited line with no pro_no is a free-text line: its name goes in the product box and
        // the unit becomes editable.
        if (code.isEmpty()) {
            m_freeText = true;
            m_search.productBox->setText(line->value(u"pro_name"_s).toString());
            m_unitBox->setReadOnly(false);
        } else {
            // The product is rebuilt from the line's own columns rather than reloaded, so the
            // prices shown are those saved on the line. warn_term stays empty.
            PanelProduct product;
            product.pro_no = code;
            product.pro_name = line->value(u"pro_name"_s).toString();
            product.pro_unit = line->value(u"pro_unit"_s).toString();
            product.cut_stock = line->value(u"cut_stock"_s).toString();
            product.type_price = line->value(u"type_price"_s).toString();
            product.taxRate = Money::fromVariant(line->value(u"tax_rate"_s));
            product.pro_mix = line->value(u"pro_mix"_s).toString();
            m_product = product;
            m_search.productBox->setText(code);
        }
        m_lotBox->setText(line->value(u"attrib"_s).toString());
        m_detailBox->setText(line->value(u"attrib2"_s).toString());
        m_expiryBox->setText(line->value(u"exp_date"_s).toString());
        // An edited line keeps its warranty end unless a new period is chosen.
        m_warrantyList->setPlaceholderText(line->value(u"warn_date"_s).toString());
        // Index -1 selects nothing, so the placeholder shows. confirmLine then sends an empty
        // warranty period, since it takes a period only for an index above 0.
        m_warrantyList->setCurrentIndex(-1);
        m_qtyBox->setText(moneyText(line->value(u"pro_qty"_s)));
        m_unitBox->setText(line->value(u"pro_unit"_s).toString());
        m_priceBox->setText(moneyText(line->value(u"unit_price"_s)));
        m_discountBox->setText(moneyText(line->value(u"discount"_s)));
        static const std::array<QString, 5> levels {
            u"pro_sprice"_s, u"pro_sp2"_s, u"pro_sp3"_s, u"pro_sp4"_s, u"pro_sp5"_s};
        for (int i = 0; i < 5; ++i)
            m_salePrices[i]->setText(moneyText(line->value(levels[i])));
        setSalePriceCaptions(line->value(u"type_price"_s).toString());
        // The mark now follows the product's cut_stock: Update Stock unless cut_stock is "0".
        setStockMark(false);
        showBalance();
    }
    m_search.productBox->setFocus();
}

void Tinstock::closeLinePanel()
{
    clearPanel();
    m_editAuto.reset();
    DocumentWindow::closeLinePanel();
}

void Tinstock::closePanel()
{
    closeLinePanel();
}

void Tinstock::setSalePriceCaptions(const QString& typePrice)
{
    for (int i = 0; i < 5; ++i) {
        // type_price "1" gives grade captions with the letters A to E (u'A' + 4 is E). Any other
        // value shows "x " and the level's threshold, so level 3 shows m_thresholds[2].
        m_salePriceLabels[i]->setText(
            typePrice == u"1"_s ? u"เกรด "_s + QChar(u'A' + i) : u"x "_s + m_thresholds[i].toText());
    }
}

void Tinstock::setStockMark(bool focusEntered)
{
    QPalette palette = m_stockMark->palette();
    QString text;
    QColor colour;
    // There are three cases. Focus just entered, or a product whose cut_stock is not "0", gives
    // Update Stock on blue. A product with cut_stock "0" gives Not Update Stock on white. No
    // product gives Not Update Stock on a red tint.
    if (focusEntered || (m_product && m_product->cut_stock != u"0"_s)) {
        text = u"<Update Stock>"_s;
        colour = QColor(0x99, 0xcc, 0xff);
    } else if (m_product) {
        text = u"<Not Update Stock>"_s;
        colour = Qt::white;
    } else {
        text = u"<Not Update Stock>"_s;
        colour = QColor(0xff, 0x99, 0x99);
    }
    m_stockMark->setText(text);
    palette.setColor(QPalette::Window, colour);
    m_stockMark->setPalette(palette);
}

void Tinstock::showBalance()
{
    // With no product the balance reads zero without a query. Otherwise it comes from lotBalance
    // for the product code and the lot text as typed.
    if (!m_product) {
        m_balance->setText(u"คงเหลือ : 0"_s);
        return;
    }
    m_balance->setText(u"คงเหลือ : "_s + lotBalance(db(), m_product->pro_no, m_lotBox->text()).toText());
}

// Enter in the product box: an empty box starts a free-text line; a text
// finds the product with that code, else the first whose code (name, group)
// begins with it. A text that matches nothing loads nothing.
void Tinstock::findProduct()
{
    const QString text = m_search.productBox->text().trimmed();
    if (m_freeText && !text.isEmpty()) {
        // The text typed after an empty Enter is the name of a free-text line.
        m_unitBox->setFocus();
        return;
    }
    // An empty Enter starts free text: the product is dropped, the unit becomes editable, quantity
    // is set to 1 and prices to 0. The five sale prices are left as they were.
    if (text.isEmpty()) {
        m_product.reset();
        m_freeText = true;
        setStockMark(false);
        m_balance->setText(u"คงเหลือ : 0"_s);
        m_qtyBox->setText(u"1"_s);
        m_priceBox->setText(u"0"_s);
        m_discountBox->setText(u"0"_s);
        m_unitBox->clear();
        m_unitBox->setReadOnly(false);
        return;
    }
    const QString code = m_search.findCode(db(), *m_products, text);
    // No matching code, or a code whose product row fails to load, counts as not found. The text
    // is then selected so retyping replaces it.
    if (code.isEmpty() || !loadProduct(code)) {
        productNotFound();
        m_search.productBox->selectAll();
        return;
    }
    m_lotBox->setFocus();
}

bool Tinstock::loadProduct(const QString& code)
{
    QSqlQuery query = db().select(u"select pro_no, pro_name, pro_unit, cut_stock, type_price, warn_term, pro_mix, "
                                  u"tax_rate, pro_bprice, pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5 "
                                  u"from product where pro_no = :m_Pro_No"_s,
        {{u":m_Pro_No"_s, code}});
    // An unknown code returns false and leaves the panel unchanged.
    if (!query.next())
        return false;
    PanelProduct product;
    product.pro_no = query.value(0).toString();
    product.pro_name = query.value(1).toString();
    product.pro_unit = query.value(2).toString();
    product.cut_stock = query.value(3).toString();
    product.type_price = query.value(4).toString();
    product.warn_term = query.value(5).toString();
    product.pro_mix = query.value(6).toString();
    product.taxRate = Money::fromVariant(query.value(7));
    m_product = product;
    m_freeText = false;
    m_search.productBox->setText(product.pro_no);
    m_unitBox->setText(product.pro_unit);
    m_unitBox->setReadOnly(true);
    // Purchase price is column 8 and the sale levels are columns 9 to 13 in select order, so 9 + i
    // maps level 0 to pro_sprice and level 4 to pro_sp5.
    m_priceBox->setText(moneyText(query.value(8)));
    for (int i = 0; i < 5; ++i)
        m_salePrices[i]->setText(moneyText(query.value(9 + i)));
    // A term not in the list gives -1, and an empty term gives 0; both select the empty entry.
    const int period = int(warrantyPeriods().indexOf(product.warn_term.trimmed()));
    m_warrantyList->setCurrentIndex(period > 0 ? period : 0);
    // Only Add mode resets quantity and discount. While editing, choosing another product keeps
    // what was typed.
    if (lineMode() == Mode::Add) {
        m_qtyBox->setText(u"1"_s);
        m_discountBox->setText(u"0"_s);
    }
    setSalePriceCaptions(product.type_price);
    setStockMark(false);
    showBalance();
    return true;
}

void Tinstock::salePriceLeft(int level)
{
    QLineEdit* price = m_salePrices[level];
    // An empty price warns and becomes 0. An unreadable or negative price becomes 0 without a
    // message.
    if (price->text().trimmed().isEmpty()) {
        inform(Tr {u"ขาดข้อมูลราคาขาย"_s, u"No data for sell"_s, u"ຊາດຊ້ອມຼລ ຮາຕາຊາຍ"_s});
        price->setText(u"0"_s);
    }
    const auto value = Money::fromText(price->text());
    if (!value || value->isNegative())
        price->setText(u"0"_s);
    // A new line's first price, when changed, is proposed for the other four.
    if (level == 0 && lineMode() == Mode::Add && price->text() != m_firstSalePrice) {
        for (int i = 1; i < 5; ++i)
            m_salePrices[i]->setText(price->text());
    }
    // Updated on each exit so a later exit with no change does not copy again.
    m_firstSalePrice = price->text();
}

void Tinstock::toggleOldPrices()
{
    if (m_oldPricePanel->isVisible()) {
        m_oldPricePanel->hide();
        return;
    }
    // Opening hides the lot list first. The list is filled for the current product code, or for an
    // empty code when there is no product.
    m_lots->hide();
    listEarlierPrices(m_oldPrices, m_product ? m_product->pro_no : QString());
    m_oldPricePanel->show();
}

void Tinstock::toggleLotList()
{
    if (m_lots->isVisible()) {
        m_lots->hide();
        m_lotListButton->setText(caption(Tr {u"เปิด Lot-S/N"_s, u"Open Lot-S/N"_s, {}}));
        return;
    }
    // Opening hides the old-price panel first, and the button caption switches between open and
    // close.
    m_oldPricePanel->hide();
    listReceivedLots(m_lots, m_product ? m_product->pro_no : QString());
    m_lots->show();
    m_lotListButton->setText(caption(Tr {u"ปิด Lot-S/N"_s, u"Close Lot-S/N"_s, {}}));
}

void Tinstock::confirmLine()
{
    const QString boxText = m_search.productBox->text().trimmed();
    // A line needs product text and either a loaded product or free-text mode.
    if (boxText.isEmpty() || (!m_product && !m_freeText)) {
        inform(Tr {u"ยังไม่มีรายกา สินค้า ...."_s, u"No product data ...."_s, u"ຍິງໄມ່ມີຮາຍກາຮສຶນຕ້າ ...."_s});
        m_search.productBox->setFocus();
        return;
    }
    // A zero sale price only warns, once, and saving goes on.
    for (QLineEdit* price : m_salePrices) {
        if (price->text().trimmed() == u"0"_s) {
            inform(Tr {u"มีข้อมูลราคา 0 บาท ...."_s, u"Found price as 0 ...."_s, u"ມີຊ້ອມຼລຊາຍຮາຕາ 0...."_s});
            break;
        }
    }
    const bool adding = lineMode() == Mode::Add;
    const QString lot = m_lotBox->text().trimmed();
    // Only a new line for a product checks the lot; a false result stops here with the panel left
    // open.
    if (adding && m_product && !checkNewReceivedLot(db(), m_product->pro_no, lot))
        return;
    // Quantity, discount and purchase price must be number text. The first bad box takes focus and
    // nothing is saved.
    for (QLineEdit* number : {m_qtyBox, m_discountBox, m_priceBox}) {
        if (!IsNumberText(number->text())) {
            number->setFocus();
            return;
        }
    }
    LineInput input;
    input.autoId = m_editAuto;
    if (m_product) {
        input.pro_no = m_product->pro_no;
        input.pro_name = m_product->pro_name;
        input.pro_mix = m_product->pro_mix;
        input.type_price = m_product->type_price;
        input.taxRate = m_product->taxRate;
        input.cut_stock = m_product->cut_stock;
    } else {
        // A free-text line takes the box text as its name and never cuts stock.
        input.pro_name = boxText;
        input.cut_stock = u"0"_s;
    }
    input.attrib = lot;
    input.attrib2 = m_detailBox->text();
    input.exp_date = m_expiryBox->text().trimmed();
    // Index 0 (the empty entry) and -1 (an edited line's kept warranty end) both send an empty
    // period.
    input.warrantyPeriod = m_warrantyList->currentIndex() > 0 ? m_warrantyList->currentText() : QString();
    input.pro_unit = m_unitBox->text();
    input.quantity = moneyIn(m_qtyBox);
    input.unitPrice = moneyIn(m_priceBox);
    input.discount = moneyIn(m_discountBox);
    for (int i = 0; i < 5; ++i)
        input.salePrices[i] = moneyIn(m_salePrices[i]);
    const LineProblem valuesProblem = checkLineValues(rules(), input);
    if (valuesProblem != LineProblem::None) {
        showLineProblem(valuesProblem, input);
        return;
    }
    // The lot default is asked only for a new product line with a lot, and only when
    // receivedLineUpdatesProduct holds for the document kind and cut_stock.
    if (adding && m_product && !lot.isEmpty() && receivedLineUpdatesProduct(rules().kind, input.cut_stock))
        input.lotDefault = askLotDefault(lot);

    const LineResult result = saveLine(db(), rules(), shownNumber(), input);
    if (!result.saved()) {
        showLineProblem(result.problem, input);
        return;
    }
    // lineSaved gets the saved line's id, and the product model reloads so the search list
    // reflects the save.
    lineSaved(result.autoId);
    m_products->reload();
    // Adding keeps the panel open for the next line; an edit closes it.
    if (adding) {
        clearPanel();
        m_search.productBox->setFocus();
    } else {
        closeLinePanel();
    }
}

void Tinstock::printDocument()
{
    // Nothing prints while no document header is shown.
    if (shownHeader())
        printPurchaseDocument(db(), shownHeader()->inv_no, m_view1);
}

// ---- Keys ----

void Tinstock::moveFocusOn(QObject* from)
{
    // Enter moves lot to detail to quantity, and expiry to warranty to quantity. Quantity goes to
    // price for a product or to unit for free text. Then unit, price, discount, sale prices 1 to 5
    // and the confirm button follow. Other widgets keep focus.
    QWidget* next = nullptr;
    if (from == m_lotBox)
        next = m_detailBox;
    else if (from == m_detailBox || from == m_warrantyList)
        next = m_qtyBox;
    else if (from == m_expiryBox)
        next = m_warrantyList;
    else if (from == m_qtyBox)
        next = m_product ? static_cast<QWidget*>(m_priceBox) : m_unitBox;
    else if (from == m_unitBox)
        next = m_priceBox;
    else if (from == m_priceBox)
        next = m_discountBox;
    else if (from == m_discountBox)
        next = m_salePrices[0];
    for (int i = 0; i < 4; ++i) {
        if (from == m_salePrices[i])
            next = m_salePrices[i + 1];
    }
    if (from == m_salePrices[4])
        next = m_confirmButton;
    if (next)
        next->setFocus();
}

bool Tinstock::eventFilter(QObject* watched, QEvent* event)
{
    // Focus-in hooks consume nothing. Entering the product box shows the Update Stock mark, and
    // entering level 1 records its price for salePriceLeft.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_search.productBox)
            setStockMark(true);
        if (watched == m_salePrices[0])
            m_firstSalePrice = m_salePrices[0]->text();
    }
    QWidget* panel = m_search.productBox->parentWidget();
    const int key = keyPressedWithin(panel, watched, event);
    // Escape closes the panel only outside Normal mode, and is then consumed.
    if (key == Qt::Key_Escape && lineMode() != Mode::Normal) {
        closePanel();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (watched == m_search.productBox) {
            findProduct();
            return true;
        }
        // Enter on the search list loads the current row's product and is consumed even when
        // loading fails.
        if (watched == m_search.list) {
            if (loadProduct(m_products->code(m_search.list->currentIndex().row())))
                m_lotBox->setFocus();
            return true;
        }
        // Enter on the panel itself passes to DocumentWindow; on any other watched widget it moves
        // focus.
        if (watched != panel) {
            moveFocusOn(watched);
            return true;
        }
    }
    return DocumentWindow::eventFilter(watched, event);
}

}  // namespace korvel
