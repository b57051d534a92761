/*
 * A window that edits the shop's business details held in the settings row. Construction builds a
 * label and an edit for each entry of businessFields(), then the branch row, the logo and help
 * pictures, the note and the edit commands. Captions are then applied by object name. The first
 * non-spontaneous show runs FormActivate, which loads the pictures from the data folder and reads
 * the row through the window's own Db. Edit makes the detail fields writable, and Cancel shows the
 * last row read again. Save checks, asks, writes, drops the connection and ends the program. The
 * branch button is live only while browsing, and it stores the typed code as the current branch.
 */
#include "ui/registry/cRef_Office_Sql.h"

#include "core/app/app_state.h"
#include "core/app/dialog_service.h"
#include "core/db/connection.h"
#include "core/registry/shop_settings.h"
#include "ui/app/main_menu.h"
#include "ui/registry/settings_texts.h"

#include <QDir>
#include <QGridLayout>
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

// The label of a field is named after its column: of_add1 -> LabelOfAdd1.
QString nameOf(const QString& prefix, const QString& column)
{
    // Each "_" part gets its first letter raised, so "of_taxid" becomes "LabelOfTaxid". The result
    // must match a key of officeCaptions for the label to get its caption.
    QString name = prefix;
    for (const QString& part : column.split(u'_'))
        name += part.left(1).toUpper() + part.mid(1);
    return name;
}

}  // namespace

// The window owns a connection of its own, named after the screen, and drops it before the program
// ends after a save.
TRef_Office_Sql::TRef_Office_Sql(QWidget* parent)
    : QWidget(parent, Qt::Window), m_db(std::make_unique<Db>(u"TRef_Office_Sql"_s))
{
    setObjectName(u"TRef_Office_Sql"_s);
    createLayout();
    configureWidgets();
    // This runs after createLayout because captions are matched to the object names given there.
    applyCaptions(this, texts::officeCaptions());
    // The note on blanks concerns Thai names only.
    m_note->setVisible(screenLang() != Lang::English);
    // The window opens in browsing mode: the detail fields are read-only and the branch field and
    // button are usable.
    setEditing(false);
}

TRef_Office_Sql::~TRef_Office_Sql() = default;

void TRef_Office_Sql::createLayout()
{
    auto* form = new QGridLayout;
    int row = 0;
    for (const BusinessField& field : businessFields()) {
        auto* label = new QLabel(this);
        label->setObjectName(nameOf(u"Label"_s, field.column));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(nameOf(u"Edit"_s, field.column));
        edit->setMaxLength(field.maxLength);
        form->addWidget(label, row, 0);
        form->addWidget(edit, row, 1, 1, 2);
        // m_fields keeps the order of businessFields(). editDetails and saveDetails focus its
        // first entry, so the list must not be empty.
        m_fields.append({field.column, edit});
        ++row;
    }
    auto* branchLabel = new QLabel(this);
    branchLabel->setObjectName(u"LabelOfNo"_s);
    m_branch = new QLineEdit(this);
    m_branch->setObjectName(u"EditOfNo"_s);
    // Three characters, matching the three-digit code that isBranchCode asks for.
    m_branch->setMaxLength(3);
    m_branch->setMaximumWidth(60);
    auto* branchHint = new QLabel(this);
    branchHint->setObjectName(u"LabelBranchHint"_s);
    auto* branchRow = new QHBoxLayout;
    branchRow->addWidget(m_branch);
    branchRow->addWidget(branchHint);
    branchRow->addStretch();
    m_branchButton = new QPushButton(this);
    m_branchButton->setObjectName(u"BitBtnBranch"_s);
    form->addWidget(branchLabel, row, 0);
    form->addLayout(branchRow, row, 1);
    form->addWidget(m_branchButton, row, 2);
    form->setColumnStretch(1, 1);

    m_logo = new QLabel(this);
    m_logo->setObjectName(u"ImageLogo"_s);
    m_logo->setFixedSize(160, 160);
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setFrameShape(QFrame::StyledPanel);
    m_logoHint = new QLabel(this);
    m_logoHint->setObjectName(u"LabelLogoHint"_s);
    m_logoHint->setWordWrap(true);
    m_logoHint->setMaximumWidth(200);
    m_help = new QLabel(this);
    m_help->setObjectName(u"ImageHelp"_s);
    auto* side = new QVBoxLayout;
    side->addWidget(m_logo);
    side->addWidget(m_logoHint);
    side->addWidget(m_help);
    side->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addLayout(side);

    m_note = new QLabel(this);
    m_note->setObjectName(u"LabelNote"_s);
    m_note->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_note);
    // createEditCommands fills m_commands, so configureWidgets can only connect its buttons after
    // this.
    layout->addLayout(createEditCommands(this, m_commands));
    resize(820, 460);
}

void TRef_Office_Sql::configureWidgets()
{
    connect(m_commands.edit, &QPushButton::clicked, this, &TRef_Office_Sql::editDetails);
    connect(m_commands.save, &QPushButton::clicked, this, &TRef_Office_Sql::saveDetails);
    connect(m_commands.cancel, &QPushButton::clicked, this, &TRef_Office_Sql::cancelEditing);
    // Refresh throws away typed text and shows the row as stored.
    connect(m_commands.refresh, &QPushButton::clicked, this, [this] {
        readRow();
        showRow();
    });
    connect(m_commands.exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_branchButton, &QPushButton::clicked, this, &TRef_Office_Sql::setCurrentBranchClick);
}

void TRef_Office_Sql::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_activated makes FormActivate run once. Shows that come from the window system are skipped.
    if (!m_activated && !event->spontaneous()) {
        m_activated = true;
        FormActivate();
    }
}

void TRef_Office_Sql::FormActivate()
{
    const QString folder = appState().data_folder;
    // The file name is appended without a separator, so data_folder must already end with one.
    const QString logoPath = folder + u"logo.bmp"_s;
    const QPixmap logo(logoPath);
    if (!logo.isNull())
        m_logo->setPixmap(logo.scaled(m_logo->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The hint shows the expected path even when no logo was found.
    m_logoHint->setText(caption(texts::officeLogoHint()).arg(QDir::toNativeSeparators(logoPath)));
    const QPixmap help(folder + u"pict_help.jpg"_s);
    if (!help.isNull())
        m_help->setPixmap(help.scaledToWidth(160, Qt::SmoothTransformation));
    readRow();
    showRow();
}

void TRef_Office_Sql::readRow()
{
    // m_row may come back empty when the database has no settings row; saveDetails and the
    // messages check for that.
    m_row = readSettingsRow(*m_db);
}

void TRef_Office_Sql::showRow()
{
    // A column missing from the record gives an invalid QVariant, which shows as empty text.
    for (const Field& field : m_fields)
        field.edit->setText(m_row.value(field.column).toString());
    m_branch->setText(m_row.value(u"of_no"_s).toString());
}

void TRef_Office_Sql::setEditing(bool editing)
{
    m_editing = editing;
    m_commands.setEditing(editing);
    for (const Field& field : m_fields)
        field.edit->setReadOnly(!editing);
    // A save writes the branch code in force, so the branch field is the
    // branch button's, used while browsing.
    m_branch->setReadOnly(editing);
    m_branchButton->setEnabled(!editing);
}

void TRef_Office_Sql::editDetails()
{
    setEditing(true);
    // The branch field shows the branch in force instead of the row's of_no, because that code is
    // what a save writes.
    m_branch->setText(appState().branch_no);
    m_fields.constFirst().edit->setFocus();
}

void TRef_Office_Sql::cancelEditing()
{
    showRow();
    setEditing(false);
}

void TRef_Office_Sql::saveDetails()
{
    BusinessDetails details;
    for (const Field& field : m_fields)
        details.append({field.column, field.edit->text()});
    switch (checkBusinessDetails(details)) {
    case BusinessRefusal::NameEmpty:
        tellSettings(texts::officeNameEmpty());
        m_fields.constFirst().edit->setFocus();
        return;
    case BusinessRefusal::TooLong: tellSettings(texts::officeTooLong()); return;
    case BusinessRefusal::None: break;
    }
    // The save is refused only when the cached row and a fresh read are both empty.
    if (m_row.isEmpty() && readSettingsRow(*m_db).isEmpty()) {
        tellSettings(texts::systemNoSettingsRow());
        return;
    }
    // The question comes only after the details pass the checks, so agreeing can still fail only
    // at the write.
    if (ask(texts::officeSaveAndClose()) != Answer::Yes)
        return;
    // The branch written is appState().branch_no, not the text of the branch field.
    if (!saveBusinessDetails(*m_db, details, appState().branch_no)) {
        tellSettings(readSettingsRow(*m_db).isEmpty() ? texts::systemNoSettingsRow() : texts::officeSaveFailed());
        return;  // the typed details stay, to be saved again
    }
    // The next start reads the new details.
    m_db.reset();
    close();
    endProgram();
}

void TRef_Office_Sql::setCurrentBranchClick()
{
    // A bad code leaves the field focused and selected for retyping, and nothing is written.
    const QString code = m_branch->text().trimmed();
    if (!isBranchCode(code)) {
        tellSettings(texts::officeBadBranch());
        m_branch->setFocus();
        m_branch->selectAll();
        return;
    }
    if (!setCurrentBranch(*m_db, code))
        tellSettings(readSettingsRow(*m_db).isEmpty() ? texts::systemNoSettingsRow() : texts::officeBranchFailed());
    // The row is read and shown again whether or not the write worked, so the field shows the
    // stored of_no.
    readRow();
    showRow();
}

}  // namespace korvel
