/*
 * Shows one box per document kind holding the highest number of that kind's series, and writes the
 * boxes into the counter row of que. The constructor builds the labels and boxes, applies the
 * captions, records the first que row's id and fills the boxes using velmsys. Process updates that
 * row by m_queId, resets que_srv_n and que_srv_v to "0" and refills the boxes. m_boxes and
 * m_labels are both indexed by kind minus one.
 */
#include "ui/backoffice/ccheck_head.h"

#include "core/app/dialog_service.h"
#include "core/db/document_kinds.h"
#include "core/db/numbering.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {

Tcheck_head::Tcheck_head(QWidget* parent) : QWidget(parent, Qt::Window), m_db(u"Tcheck_head"_s)
{
    setObjectName(u"Tcheck_head"_s);
    createLayout();
    configureWidgets();
    readCounters();
}

void Tcheck_head::createLayout()
{
    auto* grid = new QGridLayout;
    // Four columns (sales, goods received, purchase orders, quotations), the
    // lump-sum kind above the VAT kind of each.
    for (const DocumentKind& kind : documentKinds()) {
        // Kinds pair up by column: 1 and 2 go to column 0, 3 and 4 to column 1, and so on up to 8
        // in column 3. Each label takes its row and its box the row below, so grid rows 0 to 3 are
        // used.
        const int column = (kind.kind - 1) / 2;
        const int row = kind.isVat() ? 2 : 0;
        auto* label = new QLabel(this);
        label->setObjectName(u"Label"_s + QString::number(kind.kind));
        auto* box = new QLineEdit(this);
        box->setObjectName(u"Edit"_s + QString::number(kind.kind));
        // The buddy lets the label's mnemonic move focus to its box.
        label->setBuddy(box);
        grid->addWidget(label, row, column);
        grid->addWidget(box, row + 1, column);
        // Kinds must lie in 1 to 8 to fit the eight-slot arrays.
        m_labels[kind.kind - 1] = label;
        m_boxes[kind.kind - 1] = box;
    }
    m_process = new QPushButton(this);
    m_process->setObjectName(u"Button1"_s);
    m_exit = new QPushButton(this);
    m_exit->setObjectName(u"Button2"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_process);
    buttons->addWidget(m_exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void Tcheck_head::configureWidgets()
{
    for (QLineEdit* box : m_boxes)
        box->setMinimumWidth(140);
    applyCaptions(this, checkHeadCaptions());
    connect(m_process, &QPushButton::clicked, this, &Tcheck_head::saveCounters);
    connect(m_exit, &QPushButton::clicked, this, &Tcheck_head::closeScreen);
}

void Tcheck_head::readCounters()
{
    QSqlQuery que = m_db.select(u"select * from que"_s);
    if (que.next())
        m_queId = que.value(u"que_id"_s);
    fillBoxes();
}

// Each box shows the highest number of its series, not the counter itself.
void Tcheck_head::fillBoxes()
{
    QSqlQuery settings = m_db.select(u"select * from velmsys"_s);
    // The first velmsys row returned supplies each kind's document head; an empty record is passed
    // when the table has no row.
    const QSqlRecord row = settings.next() ? settings.record() : QSqlRecord();
    for (const DocumentKind& kind : documentKinds())
        box(kind.kind)->setText(highestNumber(m_db, kind.kind, documentHead(row, kind.kind)));
}

void Tcheck_head::saveCounters()
{
    // Both que_srv columns are reset to "0" on every Process, and the eight counters are then
    // appended in documentKinds order.
    Row counters {{u"que_srv_n"_s, u"0"_s}, {u"que_srv_v"_s, u"0"_s}};
    for (const DocumentKind& kind : documentKinds())
        counters.append({kind.counterColumn, textValue(box(kind.kind)->text())});
    const WriteResult result = m_db.tryWrite([&](Tx& tx) {
        tx.update(u"que"_s, counters, u"where que_id = :pque_id"_s, {{u":pque_id"_s, m_queId}});
    });
    // On failure the boxes keep what was typed, so Process can be tried again.
    if (!result) {
        inform(Tr {u"Cannot process... ไม่สามารถดำเนินการได้..."_s, u"Error..  Cannot process..."_s,
            u"Cannot process... ไม่สามารถดำเนินการได้..."_s});
        return;
    }
    // Refilling shows each series' highest number again, which need not be the value just written
    // into the counter.
    fillBoxes();
    inform(Tr {u"ปรับฐานข้อมูลแล้ว..."_s, u"Command Process..."_s, u"ปรับฐานข้อมูลแล้ว..."_s});
}

void Tcheck_head::closeScreen()
{
    close();
}

}  // namespace korvel
