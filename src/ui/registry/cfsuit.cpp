/*
 * Lets the user pick a product set by its code, shows that set's lines in a read-only grid, and on
 * confirm enters the whole set into the host sales document through SetPickerHost. The constructor
 * builds the widgets, fills the combo, connects currentTextChanged to showSet, and then calls
 * showSet once so the grid matches the code shown first. confirmSet puts the host into "add" entry
 * mode around enterSet and returns it to "normal" on both success and failure. enterSet gets a
 * callback so the host computes its totals inside the same transaction. pickSet runs the dialog
 * modally and reports whether it was accepted.
 */
#include "ui/registry/cfsuit.h"

#include "core/app/dialog_service.h"
#include "core/db/connection.h"
#include "ui/pos/till_models.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {

Tfsuit::Tfsuit(SetPickerHost& host, QWidget* parent)
    : QDialog(parent), m_host(host), m_db(std::make_unique<Db>(u"Tfsuit"_s))
{
    setObjectName(u"Tfsuit"_s);
    setWindowTitle(u"รายการสินค้าที่จัดเป็นชุด"_s);
    createLayout();
    // The combo is filled before its signal is connected, so the explicit showSet call at the end
    // of the constructor is what loads the grid.
    m_setCodes->addItems(setCodes(*m_db));
    connect(m_setCodes, &QComboBox::currentTextChanged, this, &Tfsuit::showSet);
    connect(m_confirmButton, &QPushButton::clicked, this, &Tfsuit::confirmSet);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    showSet(m_setCodes->currentText());
}

Tfsuit::~Tfsuit() = default;

void Tfsuit::createLayout()
{
    auto* codeLabel = new QLabel(u"รหัสสินค้าที่จัดเป็นชุด"_s, this);
    codeLabel->setObjectName(u"LabelSetCode"_s);
    m_setCodes = new QComboBox(this);
    m_setCodes->setObjectName(u"ComboSetCode"_s);
    m_setCodes->setEditable(true);
    // Typed text that matches no item is never added to the list, but currentTextChanged still
    // fires for it, so showSet looks up whatever code was typed.
    m_setCodes->setInsertPolicy(QComboBox::NoInsert);
    m_linesModel =
        new TextRowsModel({Tr {u"รหัสสินค้า"_s, {}, {}}, Tr {u"ชื่อสินค้า"_s, {}, {}}, Tr {u"จำนวน"_s, {}, {}},
                              Tr {u"หน่วยนับ"_s, {}, {}}, Tr {u"ราคาต่อหน่วย"_s, {}, {}}, Tr {u"การตัดสต๊อค"_s, {}, {}}},
            Lang::Thai, this);
    m_lines = new QTableView(this);
    m_lines->setObjectName(u"DBGridLines"_s);
    m_lines->setModel(m_linesModel);
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lines->horizontalHeader()->setStretchLastSection(true);
    m_confirmButton = new QPushButton(u"กลับ -ใช้รายการยานี้"_s, this);
    m_confirmButton->setObjectName(u"BitBtnConfirm"_s);
    m_closeButton = new QPushButton(u"กลับ / ยกเลิก"_s, this);
    m_closeButton->setObjectName(u"BitBtnClose"_s);

    auto* top = new QHBoxLayout;
    top->addWidget(codeLabel);
    top->addWidget(m_setCodes, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_confirmButton);
    buttons->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_lines, 1);
    layout->addLayout(buttons);
    resize(720, 420);
}

void Tfsuit::showSet(const QString& code)
{
    QList<QStringList> rows;
    // The code is trimmed so spaces typed into the editable combo still match; a code with no
    // lines gives an empty grid.
    for (const SetLine& line : readSetLines(*m_db, code.trimmed())) {
        rows.append({line.pro_no, line.pro_name, line.pro_qty.toText(), line.pro_unit, line.unit_price.toFixed(2),
            line.cut_stock});
    }
    m_linesModel->setRows(rows);
}

void Tfsuit::confirmSet()
{
    m_host.setEntryMode(u"add"_s);
    // The host's totals callback receives the transaction enterSet opens, so the header totals are
    // read from lines that include the new set.
    const SetEntry entry = enterSet(*m_db, m_host.setTarget(), m_setCodes->currentText().trimmed(),
        [this](Tx& tx) { return m_host.totalsFromLines(tx); });
    if (!entry) {
        // Nothing went in: the document keeps browsing and the picker stays open.
        m_host.setEntryMode(u"normal"_s);
        informText(entry.message.th);
        return;
    }
    m_host.reloadLines();
    m_host.setEntryMode(u"normal"_s);
    accept();
}

bool Tfsuit::pickSet(SetPickerHost& host, QWidget* parent)
{
    // The dialog lives on the stack and is destroyed as soon as exec's result has been read.
    Tfsuit picker(host, parent);
    return picker.exec() == QDialog::Accepted;
}

}  // namespace korvel
