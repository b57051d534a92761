/*
 * Shows the single system settings row in its own window and edits it. The fields are the
 * document-number prefixes, each with a preview of its first number, and radio groups for the
 * other options, including the cash drawer's port. The settings are read once, at the first show,
 * and kept in m_row. Cancel and refresh both show the settings again from that copy. Edit makes
 * the fields writable. A save checks the prefixes, asks the user to confirm, writes the settings,
 * and then closes the window and ends the program so that the next start reads them.
 */
#include "ui/registry/cRef_Sys_Sql.h"

#include "core/app/app_state.h"
#include "core/app/dialog_service.h"
#include "core/app/drawer_port.h"
#include "core/db/connection.h"
#include "ui/app/main_menu.h"
#include "ui/registry/settings_texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

namespace texts = settings_texts;

// These two option columns are named in more than one place: the port for its group and its
// selection, and the stock check for the warning given at save.
const QString kComPort = u"com_port"_s;
const QString kPosChkStk = u"pos_chk_stk"_s;

// The object name of a prefix field's controls: EditPrefix1 ... EditPrefix5, EditPrefix7.
QString prefixName(const QString& control, int field)
{
    // The suffix comes from prefixKindOf, not from the loop index, so the numbers in the names can
    // skip a value.
    return control + QString::number(prefixKindOf(field));
}

}  // namespace

// The order matters. The layout creates and names the widgets, which configureWidgets then
// connects and applyCaptions finds by name. setEditing(false) then opens the window read-only. The
// window keeps its own database connection, named after the form.
TRef_Sys_Sql::TRef_Sys_Sql(QWidget* parent) : QWidget(parent, Qt::Window), m_db(std::make_unique<Db>(u"TRef_Sys_Sql"_s))
{
    setObjectName(u"TRef_Sys_Sql"_s);
    createLayout();
    configureWidgets();
    applyCaptions(this, texts::systemCaptions());
    setEditing(false);
}

TRef_Sys_Sql::~TRef_Sys_Sql() = default;

void TRef_Sys_Sql::createLayout()
{
    auto* prefixes = new QGridLayout;
    for (int field = 0; field < kPrefixFields; ++field) {
        auto* label = new QLabel(this);
        label->setObjectName(prefixName(u"LabelPrefix"_s, field));
        // The reference fills the member array's slot directly.
        QLineEdit*& edit = m_prefixes[field];
        edit = new QLineEdit(this);
        edit->setObjectName(prefixName(u"EditPrefix"_s, field));
        edit->setMaxLength(4);
        edit->setMaximumWidth(70);
        auto* pattern = new QLabel(texts::numberPattern(field), this);
        pattern->setObjectName(prefixName(u"LabelPattern"_s, field));
        QLabel*& first = m_firstNumbers[field];
        first = new QLabel(this);
        first->setObjectName(prefixName(u"LabelFirstNumber"_s, field));
        first->setStyleSheet(u"color: #555"_s);
        prefixes->addWidget(label, field, 0);
        prefixes->addWidget(edit, field, 1);
        prefixes->addWidget(pattern, field, 2);
        prefixes->addWidget(first, field, 3);
    }
    // Only the preview column stretches, so the prefix edits keep their fixed width.
    prefixes->setColumnStretch(3, 1);

    m_help = new QLabel(this);
    m_help->setObjectName(u"ImageHelp"_s);
    auto* left = new QVBoxLayout;
    left->addLayout(prefixes);
    left->addWidget(m_options.add(this, u"have_vat"_s, u"RadioGroupHaveVat"_s, 2));
    left->addWidget(m_options.add(this, u"type_vat"_s, u"RadioGroupTypeVat"_s, 2));
    left->addWidget(m_help);
    left->addStretch();

    auto* middle = new QVBoxLayout;
    middle->addWidget(m_options.add(this, u"langque"_s, u"RadioGroupLangque"_s, 3));
    middle->addWidget(m_options.add(this, u"lang_bill"_s, u"RadioGroupLangBill"_s, 3));
    middle->addWidget(m_options.add(this, u"fg_stock"_s, u"RadioGroupFgStock"_s, 2));
    QGroupBox* port = m_options.add(this, kComPort, u"RadioGroupComPort"_s, kHighestSettingsPort + 1);
    // The nine ports in three columns, with the note under them.
    auto* portLayout = new QGridLayout;
    // The group's buttons move from its own layout into a three-column grid. For example, button 4
    // goes to row 1, column 1, and button 8 to row 2, column 2. The note takes row 3 across all
    // three columns.
    const QList<QWidget*> portButtons = port->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    int index = 0;
    for (QWidget* button : portButtons) {
        port->layout()->removeWidget(button);
        portLayout->addWidget(button, index / 3, index % 3);
        ++index;
    }
    auto* portNote = new QLabel(port);
    portNote->setObjectName(u"LabelComPortNote"_s);
    portLayout->addWidget(portNote, 3, 0, 1, 3);
    static_cast<QVBoxLayout*>(port->layout())->addLayout(portLayout);
    middle->addWidget(port);
    middle->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(m_options.add(this, kPosChkStk, u"RadioGroupPosChkStk"_s, 2));
    right->addWidget(m_options.add(this, u"pos_pass"_s, u"RadioGroupPosPass"_s, 2));
    right->addWidget(m_options.add(this, u"auto_mix"_s, u"RadioGroupAutoMix"_s, 2));
    right->addWidget(m_options.add(this, u"touch"_s, u"RadioGroupTouch"_s, 2));
    right->addWidget(m_options.add(this, u"skin_rent"_s, u"RadioGroupSkinRent"_s, 2));
    QGroupBox* skin = m_options.add(this, u"skin_business"_s, u"RadioGroupSkinBusiness"_s, 5);
    auto* skinRow = new QHBoxLayout;
    // The five skin choices are rearranged into a single row in the same way.
    for (QWidget* button : skin->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        skin->layout()->removeWidget(button);
        skinRow->addWidget(button);
    }
    static_cast<QVBoxLayout*>(skin->layout())->addLayout(skinRow);
    right->addWidget(skin);
    right->addStretch();

    auto* columns = new QHBoxLayout;
    // The three columns share the width in the ratio 3:2:2.
    columns->addLayout(left, 3);
    columns->addLayout(middle, 2);
    columns->addLayout(right, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(createEditCommands(this, m_commands));
    resize(1040, 620);
}

void TRef_Sys_Sql::configureWidgets()
{
    connect(m_commands.edit, &QPushButton::clicked, this, &TRef_Sys_Sql::editSettings);
    connect(m_commands.save, &QPushButton::clicked, this, &TRef_Sys_Sql::saveSettings);
    connect(m_commands.cancel, &QPushButton::clicked, this, &TRef_Sys_Sql::cancelEditing);
    connect(m_commands.refresh, &QPushButton::clicked, this, [this] {
        // Refresh reads the settings row from the database again before showing it.
        readRow();
        showRow();
    });
    connect(m_commands.exit, &QPushButton::clicked, this, &QWidget::close);
    for (int field = 0; field < kPrefixFields; ++field)
        connect(m_prefixes[field], &QLineEdit::textChanged, this, [this, field] { showFirstNumber(field); });
}

void TRef_Sys_Sql::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show requested by the program is not spontaneous. This guard makes FormActivate run once,
    // at the first such show.
    if (!m_activated && !event->spontaneous()) {
        m_activated = true;
        FormActivate();
    }
}

void TRef_Sys_Sql::FormActivate()
{
    // If the help picture is missing, the label stays empty. A found picture is scaled to 160
    // pixels wide and keeps its aspect ratio.
    const QPixmap help(appState().data_folder + u"pict_help.jpg"_s);
    if (!help.isNull())
        m_help->setPixmap(help.scaledToWidth(160, Qt::SmoothTransformation));
    readRow();
    showRow();
}

void TRef_Sys_Sql::readRow()
{
    m_row = readSettingsRow(*m_db);
}

void TRef_Sys_Sql::showRow()
{
    for (int field = 0; field < kPrefixFields; ++field)
        m_prefixes[field]->setText(m_row.value(prefixColumnOf(field)).toString());
    m_options.load(m_row);
    // The drawer reads its port from the port file, so the file's port is shown.
    m_options.select(kComPort, shownDrawerPort(appState().data_folder, m_row.value(kComPort).toString()));
}

void TRef_Sys_Sql::showFirstNumber(int field)
{
    // The first number of the series as it will be: BILL1000001.
    const QString prefix = m_prefixes[field]->text();
    // For example, prefix "RC" on a field of kind 7 shows "RC7000001".
    const QString number = prefix + QString::number(prefixKindOf(field)) + u"000001"_s;
    m_firstNumbers[field]->setText(u"→ "_s + number);
}

void TRef_Sys_Sql::setEditing(bool editing)
{
    m_editing = editing;
    m_commands.setEditing(editing);
    for (QLineEdit* prefix : m_prefixes)
        prefix->setReadOnly(!editing);
    m_options.setEnabled(editing);
}

void TRef_Sys_Sql::editSettings()
{
    setEditing(true);
    m_prefixes[0]->setFocus();
}

void TRef_Sys_Sql::cancelEditing()
{
    // Cancel shows the values kept in m_row without reading the database again.
    showRow();
    setEditing(false);
}

void TRef_Sys_Sql::saveSettings()
{
    if (m_options.choice(kPosChkStk) == 0)
        tellSettings(texts::systemNoStockCheck());
    SystemSettings settings;
    for (int field = 0; field < kPrefixFields; ++field)
        settings.prefixes[size_t(field)] = m_prefixes[field]->text();
    if (const int refused = firstRefusedPrefix(settings.prefixes); refused >= 0) {
        // The first four fields get one message and the later fields another. The refused field is
        // focused and selected so the user can retype it.
        tellSettings(refused < 4 ? texts::systemBadPrefix() : texts::systemBadOtherPrefix());
        m_prefixes[refused]->setFocus();
        m_prefixes[refused]->selectAll();
        return;
    }
    // The database is checked again before refusing, because an empty m_row may only mean that the
    // first read found nothing.
    if (m_row.isEmpty() && readSettingsRow(*m_db).isEmpty()) {
        tellSettings(texts::systemNoSettingsRow());
        return;
    }
    settings.choices = m_options.choices();
    if (ask(texts::systemSaveAndClose()) != Answer::Yes)
        return;
    const SystemSave save = saveSystemSettings(*m_db, settings, appState().data_folder);
    if (!save.result) {
        // After a failure the row is read again to choose the message. The form stays in editing
        // mode.
        tellSettings(readSettingsRow(*m_db).isEmpty() ? texts::systemNoSettingsRow() : texts::systemSaveFailed());
        return;  // the choices stay, to be saved again
    }
    if (save.countersNeedSetUp())
        tellSettings(texts::systemCountersReminder());
    // The next start uses the new settings.
    m_db.reset();
    close();
    endProgram();
}

}  // namespace korvel
