/*
 * Shows the five scale-price level thresholds and lets them be edited. The constructor reads the
 * stored values and starts read-only. Edit unlocks the fields; Save hands all five texts to
 * saveScaleThresholds and, on success, re-reads them and locks the fields again. Cancel re-reads
 * and so drops whatever was typed. On a failed save the Thai message is shown and, when the
 * outcome names a level, focus goes to that field; an event filter on the fields makes Enter step
 * through them.
 */
#include "ui/registry/cfscale.h"

#include "core/app/dialog_service.h"
#include "core/db/connection.h"
#include "core/pos/sale_pricing.h"
#include "core/registry/scale_thresholds.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {

// m_db is made in the initialiser list because readThresholds, called in the body, needs it.
Tfscale::Tfscale(QWidget* parent) : QWidget(parent, Qt::Window), m_db(std::make_unique<Db>(u"Tfscale"_s))
{
    setObjectName(u"Tfscale"_s);
    createLayout();
    configureWidgets();
    applyCaptions(this, captions());
    readThresholds();
    setEditing(false);
}

Tfscale::~Tfscale() = default;

void Tfscale::createLayout()
{
    auto* grid = new QGridLayout;
    auto* levelHeading = new QLabel(this);
    levelHeading->setObjectName(u"LabelLevel"_s);
    auto* quantityHeading = new QLabel(this);
    quantityHeading->setObjectName(u"LabelQty"_s);
    grid->addWidget(levelHeading, 0, 0);
    grid->addWidget(quantityHeading, 0, 1);
    // Row 0 holds the headings, so level n (0 to 4) sits in row n+1, labelled n+1, with object
    // name Edit1 to Edit5.
    for (int level = 0; level < 5; ++level) {
        grid->addWidget(new QLabel(QString::number(level + 1), this), level + 1, 0, Qt::AlignCenter);
        m_thresholds[level] = new QLineEdit(this);
        m_thresholds[level]->setObjectName(u"Edit"_s + QString::number(level + 1));
        m_thresholds[level]->setAlignment(Qt::AlignRight);
        m_thresholds[level]->installEventFilter(this);
        grid->addWidget(m_thresholds[level], level + 1, 1);
    }
    auto* buttons = new QHBoxLayout;
    const auto button = [&](QPushButton*& target, const QString& name) {
        target = new QPushButton(this);
        target->setObjectName(name);
        buttons->addWidget(target);
    };
    button(m_editButton, u"BitBtnEdit"_s);
    button(m_saveButton, u"BitBtnSave"_s);
    button(m_cancelButton, u"BitBtnCancel"_s);
    button(m_exitButton, u"BitBtnExit"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void Tfscale::configureWidgets()
{
    connect(m_editButton, &QPushButton::clicked, this, &Tfscale::editThresholds);
    connect(m_saveButton, &QPushButton::clicked, this, &Tfscale::saveThresholds);
    connect(m_cancelButton, &QPushButton::clicked, this, &Tfscale::cancelEditing);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
}

void Tfscale::readThresholds()
{
    const Thresholds thresholds = readScaleThresholds(*m_db);
    for (int level = 0; level < 5; ++level)
        m_thresholds[level]->setText(thresholds[level].toText());
}

// Edit and Exit are off while editing and Save and Cancel only on then, so the Exit button cannot
// be used mid-edit.
void Tfscale::setEditing(bool editing)
{
    m_editing = editing;
    for (QLineEdit* field : m_thresholds)
        field->setReadOnly(!editing);
    m_editButton->setEnabled(!editing);
    m_exitButton->setEnabled(!editing);
    m_saveButton->setEnabled(editing);
    m_cancelButton->setEnabled(editing);
}

void Tfscale::editThresholds()
{
    setEditing(true);
    m_thresholds[0]->setFocus();
}

void Tfscale::saveThresholds()
{
    QStringList texts;
    for (QLineEdit* field : m_thresholds)
        texts.append(field->text());
    const RegistryOutcome outcome = saveScaleThresholds(*m_db, texts);
    if (!outcome) {
        // The typed values stay for correcting.
        informText(outcome.message.th);
        // The outcome names the field as text from "1" to "5": "3" focuses m_thresholds[2], while
        // any other text, non-numbers giving 0, moves no focus.
        if (const int level = outcome.column.toInt(); level >= 1 && level <= 5)
            m_thresholds[level - 1]->setFocus();
        return;
    }
    // Re-read so the fields show what was stored.
    readThresholds();
    setEditing(false);
}

void Tfscale::cancelEditing()
{
    readThresholds();
    setEditing(false);
}

bool Tfscale::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only the five threshold fields install this filter; any other watched object finds no
        // position and falls through to the base class.
        const auto position = std::find(m_thresholds.begin(), m_thresholds.end(), watched);
        // From Edit5, Enter wraps to Edit1; returning true keeps the key from reaching the field
        // itself.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && position != m_thresholds.end()) {
            // Enter goes round the five fields.
            const auto next = std::next(position) == m_thresholds.end() ? m_thresholds.begin() : std::next(position);
            (*next)->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The Lao captions repeat the English ones, except for the title.
const QList<Caption>& Tfscale::captions()
{
    static const QList<Caption> table {
        {u"Tfscale"_s, {u" ระดับราคาสินค้า"_s, u" Scale Price "_s, u"ລະດັບລາຄາສຶນຄ້າ"_s}},
        {u"BitBtnEdit"_s, {u"แ&ก้ไข "_s, u"&Edit"_s, u"&Edit"_s}},
        {u"BitBtnCancel"_s, {u"&ยกเลิก"_s, u"&Cancel"_s, u"&Cancel"_s}},
        {u"BitBtnSave"_s, {u"บัน&ทึก"_s, u"&Post"_s, u"&Post"_s}},
        {u"BitBtnExit"_s, {u"เลิก"_s, u"E&xit"_s, u"E&xit"_s}},
        {u"LabelLevel"_s, {u"ระดับที่"_s, u"Level"_s, u"Level"_s}},
        {u"LabelQty"_s, {u"จำนวนหน่วย"_s, u"QTY."_s, u"QTY."_s}},
    };
    return table;
}

}  // namespace korvel
