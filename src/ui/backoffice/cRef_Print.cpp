/*
 * Edits the print settings kept in the velmsys row with of_id 1, using radio groups, two check
 * boxes and margin boxes. addChoice records each radio group in m_choices together with the column
 * it stands for, and loadControls and saveSettings walk that list to move values between m_row and
 * the screen. A non-spontaneous show leaves edit mode and rereads the row. Edit unlocks the
 * margins, Cancel reloads the controls from m_row, and Save checks both bill margins, updates the
 * row in one write and then rereads it. Columns with no visible control (pos_print and the cheque
 * margins) are written back as they were read, except that pos_print becomes "0" when it is not a
 * number.
 */
#include "ui/backoffice/cRef_Print.h"

#include "core/app/dialog_service.h"
#include "core/db/connection.h"
#include "ui/backoffice/cRef_Print_texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Handed to m_db->write in saveSettings as the text for a failed save.
const Tr kSaveFailed = sameInAll(u"ไม่สามารถบันทึกข้อมูลได้  ต้องดำเนินการใหม่อีกครั้ง..."_s);
// Refusal messages shown by checkedMargin; the ranges they quote must stay in step with kMaxTop
// and kMaxLeft.
const Tr kBadTop {u"ตั้งระยะพิมพ์กั้นบน ต้องเป็นตัวเลข 0.00-50.00 ..."_s, u"Print Top must be a number from 0.00 to 50.00 ..."_s,
    u"ໄລຍະພິມຂອບເທິງ ຕ້ອງເປັນຕົວເລກ 0.00-50.00 ..."_s};
const Tr kBadLeft {u"ตั้งระยะพิมพ์กั้นซ้าย ต้องเป็นตัวเลข 0.00-30.00 ..."_s,
    u"Print Left must be a number from 0.00 to 30.00 ..."_s, u"ໄລຍະພິມຂອບຊ້າຍ ຕ້ອງເປັນຕົວເລກ 0.00-30.00 ..."_s};

// Inclusive upper bounds for the bill margins. The lower bound of zero is kept by checkedMargin,
// which rejects negative values.
constexpr double kMaxTop = 50.0;
constexpr double kMaxLeft = 30.0;

// The one window handed out by shared(). QPointer turns null if that widget is deleted, so the
// next call builds a new one.
QPointer<TRef_Print> g_shared;

// A stored margin as the box shows it: the number with two decimals, or the
// stored text when it is not a number.
QString marginText(const QVariant& stored)
{
    // A null column, or a value asked of an empty record when no row was found, leaves the box
    // empty instead of showing the variant's text.
    if (stored.isNull())
        return QString();
    // Example: a stored "7.5" shows as "7.50", while text that does not parse as a number shows
    // unchanged.
    const auto number = Money::fromText(stored.toString());
    return number ? number->toFixed(2) : stored.toString();
}

}  // namespace

TRef_Print::TRef_Print(QWidget* parent) : QWidget(parent, Qt::Window), m_db(std::make_unique<Db>(u"TRef_Print"_s))
{
    setObjectName(u"TRef_Print"_s);
    // The widgets must exist before the signal connections, the captions (looked up by the object
    // names set in createLayout) and setEditing, because all three touch them.
    createLayout();
    configureWidgets();
    applyCaptions(this, refPrintCaptions());
    // The window starts read-only. The row itself is read only when the window is shown, in
    // showEvent.
    setEditing(false);
}

TRef_Print::~TRef_Print() = default;

TRef_Print* TRef_Print::shared()
{
    // Created on first use with no parent, so it is a top-level window that is not deleted along
    // with any other widget.
    if (!g_shared)
        g_shared = new TRef_Print;
    return g_shared;
}

QGroupBox* TRef_Print::addChoice(const QString& column, const QString& name, int items)
{
    // The box is the parent of the layout, the button group and the radio buttons, so they are
    // deleted with it.
    auto* box = new QGroupBox(this);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    // Button ids run from 0 to items-1, and these ids are the values stored in the column. Object
    // names such as RadioGroupLine5_2 are the keys the caption table uses.
    for (int i = 0; i < items; ++i) {
        auto* item = new QRadioButton(box);
        item->setObjectName(name + u'_' + QString::number(i));
        group->addButton(item, i);
        layout->addWidget(item);
    }
    // Registers the group against its column; loadControls and saveSettings reach the group only
    // through this list.
    m_choices.append({column, group});
    return box;
}

void TRef_Print::createLayout()
{
    // Two columns of groups: rows 0 to 3 hold the choices and the option check boxes, and row 4
    // holds the bill margins across both columns.
    auto* grid = new QGridLayout;
    grid->addWidget(addChoice(u"line5"_s, u"RadioGroupLine5"_s, 5), 0, 0);
    grid->addWidget(addChoice(u"line6"_s, u"RadioGroupLine6"_s, 5), 0, 1);
    grid->addWidget(addChoice(u"line1"_s, u"RadioGroupLine1"_s, 2), 1, 0);
    grid->addWidget(addChoice(u"view1"_s, u"RadioGroupView1"_s, 3), 1, 1);
    grid->addWidget(addChoice(u"line4"_s, u"RadioGroupLine4"_s, 2), 2, 0);
    grid->addWidget(addChoice(u"view2"_s, u"RadioGroupView2"_s, 2), 2, 1);
    grid->addWidget(addChoice(u"line2"_s, u"RadioGroupLine2"_s, 2), 3, 0);
    // The till's default document is kept here but not offered on this screen.
    QGroupBox* posPrint = addChoice(u"pos_print"_s, u"RadioGroupPosPrint"_s, 3);
    // Still registered in m_choices, so loadControls sets it from the row although it is never
    // shown; saveSettings ignores the group and reuses the stored value.
    posPrint->hide();

    auto* options = new QVBoxLayout;
    m_hideDate = new QCheckBox(this);
    m_hideDate->setObjectName(u"CheckBoxHideDate"_s);
    m_fgSn = new QCheckBox(this);
    m_fgSn->setObjectName(u"CheckBoxFgSn"_s);
    options->addWidget(m_hideDate);
    options->addWidget(m_fgSn);
    options->addStretch();
    // The two check boxes share the cell beside the line2 group.
    grid->addLayout(options, 3, 1);

    auto* bill = new QGroupBox(this);
    bill->setObjectName(u"GroupBoxBill"_s);
    auto* billLayout = new QGridLayout(bill);
    auto* topLabel = new QLabel(bill);
    topLabel->setObjectName(u"LabelPrnTop"_s);
    auto* leftLabel = new QLabel(bill);
    leftLabel->setObjectName(u"LabelPrnLeft"_s);
    m_prnTop = new QLineEdit(bill);
    m_prnTop->setObjectName(u"EditPrnTop"_s);
    m_prnLeft = new QLineEdit(bill);
    m_prnLeft->setObjectName(u"EditPrnLeft"_s);
    billLayout->addWidget(topLabel, 0, 0);
    billLayout->addWidget(m_prnTop, 0, 1);
    billLayout->addWidget(leftLabel, 1, 0);
    billLayout->addWidget(m_prnLeft, 1, 1);
    grid->addWidget(bill, 4, 0, 1, 2);

    // The cheque margins are kept but not offered on this screen.
    auto* cheque = new QGroupBox(this);
    cheque->setObjectName(u"GroupBoxCheque"_s);
    auto* chequeLayout = new QHBoxLayout(cheque);
    m_prnCTop = new QLineEdit(cheque);
    m_prnCTop->setObjectName(u"EditPrnCTop"_s);
    m_prnCLeft = new QLineEdit(cheque);
    m_prnCLeft->setObjectName(u"EditPrnCLeft"_s);
    chequeLayout->addWidget(m_prnCTop);
    chequeLayout->addWidget(m_prnCLeft);
    // These boxes are still filled by loadControls, but their columns are saved from m_row, not
    // from the boxes.
    cheque->hide();

    auto* buttons = new QHBoxLayout;
    // Creates each button, stores it in its member and lays it out in call order. The stretch
    // before Exit pushes Exit to the right end.
    const auto button = [&](QPushButton*& target, const QString& name) {
        target = new QPushButton(this);
        target->setObjectName(name);
        buttons->addWidget(target);
    };
    button(m_edit, u"BitBtnEdit"_s);
    button(m_save, u"BitBtnSave"_s);
    button(m_cancel, u"BitBtnCancel"_s);
    button(m_refresh, u"BitBtnRefresh"_s);
    buttons->addStretch();
    button(m_exit, u"BitBtnExit"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void TRef_Print::configureWidgets()
{
    connect(m_edit, &QPushButton::clicked, this, &TRef_Print::startEditing);
    connect(m_save, &QPushButton::clicked, this, &TRef_Print::saveSettings);
    connect(m_cancel, &QPushButton::clicked, this, &TRef_Print::cancelEditing);
    // Refresh rereads the row without changing the edit mode, so it overwrites edits in progress
    // while Save stays enabled.
    connect(m_refresh, &QPushButton::clicked, this, &TRef_Print::readSettings);
    connect(m_exit, &QPushButton::clicked, this, &TRef_Print::closeScreen);
}

void TRef_Print::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only a show requested by the program, such as the menu calling show() again,
    // rereads the row and drops unsaved edits.
    if (!event->spontaneous())
        showSettings();
}

void TRef_Print::showSettings()
{
    setEditing(false);
    readSettings();
}

void TRef_Print::readSettings()
{
    // Only the row with of_id 1 is used. If it is missing, m_row becomes an empty record, every
    // value() is invalid, and loadControls clears all the controls.
    QSqlQuery query = m_db->select(u"select * from velmsys where of_id = 1"_s);
    m_row = query.next() ? query.record() : QSqlRecord();
    loadControls();
}

void TRef_Print::loadControls()
{
    for (const Choice& choice : m_choices) {
        bool isDigit = false;
        // Example: " 2 " trims to "2" and checks button 2. "7" parses but button(7) is null, and
        // "x" fails to parse, so both of those clear the group.
        const int index = m_row.value(choice.column).toString().trimmed().toInt(&isDigit);
        QAbstractButton* item = isDigit ? choice.group->button(index) : nullptr;
        if (item) {
            item->setChecked(true);
        } else if (QAbstractButton* checked = choice.group->checkedButton()) {
            // Nothing chosen: clear the group without making it non-exclusive for good.
            choice.group->setExclusive(false);
            checked->setChecked(false);
            choice.group->setExclusive(true);
        }
    }
    // Only the exact text "1" checks a box; null, "0" or any other text leaves it unchecked.
    m_hideDate->setChecked(m_row.value(u"hide_date"_s).toString() == u"1"_s);
    m_fgSn->setChecked(m_row.value(u"fg_sn"_s).toString() == u"1"_s);
    m_prnTop->setText(marginText(m_row.value(u"prn_top"_s)));
    m_prnLeft->setText(marginText(m_row.value(u"prn_left"_s)));
    m_prnCTop->setText(marginText(m_row.value(u"prn_c_top"_s)));
    m_prnCLeft->setText(marginText(m_row.value(u"prn_c_left"_s)));
}

void TRef_Print::setEditing(bool editing)
{
    // Only the two bill margin boxes follow the mode; the radio groups and check boxes are not
    // disabled here.
    m_editing = editing;
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
    m_edit->setEnabled(!editing);
    // Exit is disabled while editing, so the screen cannot be left through its button while a
    // change is pending.
    m_exit->setEnabled(!editing);
    m_prnTop->setReadOnly(!editing);
    m_prnLeft->setReadOnly(!editing);
}

void TRef_Print::startEditing()
{
    setEditing(true);
    // Focus goes to the top margin, the first value Save checks.
    m_prnTop->setFocus();
}

void TRef_Print::cancelEditing()
{
    // Reloads from m_row as last read, not from the database, so Cancel runs no query and drops
    // every unsaved change.
    loadControls();
    setEditing(false);
}

void TRef_Print::closeScreen()
{
    close();
}

std::optional<Money> TRef_Print::checkedMargin(QLineEdit* box, double maximum, const Tr& refusal)
{
    // Accepts values from 0 up to maximum inclusive: with maximum 50, "50.00" passes, while
    // "50.01", "-1" or text that is not a number is refused.
    const auto value = Money::fromText(box->text());
    if (value && !value->isNegative() && *value <= Money::fromDouble(maximum))
        return value;
    // After the message, focus and selection return to the box so the user can retype it. The
    // caller stops at the first refusal.
    inform(refusal);
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

QString TRef_Print::choiceValue(const Choice& choice) const
{
    // A group with nothing chosen keeps what the row holds.
    const int index = choice.group->checkedId();
    // checkedId is -1 when no button is checked, as when a stored "9" matched no button. In that
    // case the stored "9" is saved again instead of being lost.
    return index >= 0 ? QString::number(index) : m_row.value(choice.column).toString();
}

void TRef_Print::saveSettings()
{
    // Top is checked before left. If top is refused, left is not looked at and nothing is written.
    const auto top = checkedMargin(m_prnTop, kMaxTop, kBadTop);
    if (!top)
        return;
    const auto left = checkedMargin(m_prnLeft, kMaxLeft, kBadLeft);
    if (!left)
        return;
    // Finds the group by its column name; a column with no registered group would give an empty
    // string.
    const auto choice = [this](const QString& column) {
        for (const Choice& entry : m_choices) {
            if (entry.column == column)
                return choiceValue(entry);
        }
        return QString();
    };
    // Kept only when it parses as a number; any other text is saved as "0".
    const QString posPrint = m_row.value(u"pos_print"_s).toString();
    const Row values = {
        {u"line1"_s, choice(u"line1"_s)},
        {u"line4"_s, choice(u"line4"_s)},
        {u"line5"_s, choice(u"line5"_s)},
        {u"line6"_s, choice(u"line6"_s)},
        {u"line2"_s, choice(u"line2"_s)},
        {u"view1"_s, choice(u"view1"_s)},
        {u"view2"_s, choice(u"view2"_s)},
        {u"prn_top"_s, top->toVariant()},
        {u"prn_left"_s, left->toVariant()},
        // Not offered here: written back as read.
        {u"prn_c_top"_s, m_row.value(u"prn_c_top"_s)},
        {u"prn_c_left"_s, m_row.value(u"prn_c_left"_s)},
        {u"pos_print"_s, Money::fromText(posPrint) ? posPrint : u"0"_s},
        {u"hide_date"_s, m_hideDate->isChecked() ? u"1"_s : u"0"_s},
        {u"fg_sn"_s, m_fgSn->isChecked() ? u"1"_s : u"0"_s},
    };
    // kSaveFailed is handed to write along with the transaction body, and the screen acts only on
    // the flag that write returns.
    const bool saved = m_db->write(kSaveFailed, [&](Tx& tx) {
        // No settings row means nothing was saved: that is a failure, not a success.
        if (tx.update(u"velmsys"_s, values, u"where of_id = 1"_s) == 0)
            tx.fail(u"no settings row"_s);
    });
    // On failure the screen stays in edit mode with the typed values, so the user can correct them
    // and save again.
    if (!saved)
        return;
    // Rereads so that m_row matches what was stored and the margins come back through marginText
    // before edit mode ends.
    readSettings();
    setEditing(false);
}

}  // namespace korvel
