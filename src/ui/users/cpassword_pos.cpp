/*
 * Asks at the till who is selling, through a modal dialog with a user name field, a password field
 * and one OK button. checkSalesperson passes the typed pair to matchSalesperson on the dialog's
 * own Db. A match writes the staff number and name into appState and accepts; a miss clears both
 * fields, shows a message and counts the failure until kMaxFailures rejects the dialog.
 * askSalesperson builds, runs and drops one dialog per call, so every call starts with a failure
 * count of zero.
 */
#include "ui/users/cpassword_pos.h"

#include "core/app/app_state.h"
#include "core/app/dialog_service.h"
#include "core/db/connection.h"
#include "core/users/accounts.h"
#include "ui/users/cpassword_pos_texts.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace korvel {

Tpassword_pos::Tpassword_pos(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Tpassword_pos"_s);
    setModal(true);
    // Each dialog opens its own Db, named after the class, and the unique_ptr owns it for the
    // dialog's lifetime.
    m_db = std::make_unique<Db>(u"Tpassword_pos"_s);
    createLayout();
    configureWidgets();
}

Tpassword_pos::~Tpassword_pos() = default;

bool Tpassword_pos::askSalesperson(QWidget* parent)
{
    Tpassword_pos prompt(parent);
    return prompt.exec() == QDialog::Accepted;
}

void Tpassword_pos::createLayout()
{
    auto* layout = new QGridLayout(this);
    auto* nameLabel = new QLabel(this);
    nameLabel->setObjectName(u"Label1"_s);
    auto* passwordLabel = new QLabel(this);
    passwordLabel->setObjectName(u"Label2"_s);
    m_userName = new QLineEdit(this);
    m_userName->setObjectName(u"Edit1"_s);
    m_password = new QLineEdit(this);
    m_password->setObjectName(u"Edit2"_s);
    m_acceptButton = new QPushButton(this);
    m_acceptButton->setObjectName(u"Button1"_s);
    layout->addWidget(nameLabel, 0, 0);
    layout->addWidget(m_userName, 0, 1);
    layout->addWidget(passwordLabel, 1, 0);
    layout->addWidget(m_password, 1, 1);
    layout->addWidget(m_acceptButton, 2, 1, Qt::AlignRight);
}

void Tpassword_pos::configureWidgets()
{
    applyCaptions(this, passwordPosCaptions());
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(u"lineedit-password-character: 120"_s);
    // Enter makes an attempt only from the user name field or on the button
    // (eventFilter); from the password it moves to the button. No default
    // button, so Enter never makes a second attempt.
    m_acceptButton->setAutoDefault(false);
    m_acceptButton->setDefault(false);
    m_acceptButton->installEventFilter(this);
    connect(m_userName, &QLineEdit::returnPressed, this, &Tpassword_pos::checkSalesperson);
    connect(m_password, &QLineEdit::returnPressed, m_acceptButton, [this] { m_acceptButton->setFocus(); });
    connect(m_acceptButton, &QPushButton::clicked, this, &Tpassword_pos::checkSalesperson);
    m_userName->setFocus();
}

bool Tpassword_pos::eventFilter(QObject* watched, QEvent* event)
{
    // Return or Enter on the button is consumed here by returning true, so the button itself never
    // sees the key; all other events and objects go on to QDialog.
    if (watched == m_acceptButton && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            checkSalesperson();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tpassword_pos::checkSalesperson()
{
    AppState& state = appState();
    const std::optional<Salesperson> found = matchSalesperson(*m_db, m_userName->text(), m_password->text());
    // Both appState fields are written on every attempt, so a miss empties them rather than
    // leaving an earlier salesperson in place.
    state.sale_person_no = found ? found->staffNo : QString();
    state.sale_person_name = found ? found->name : QString();
    if (found) {
        accept();
        return;
    }
    m_userName->clear();
    m_password->clear();
    m_userName->setFocus();
    inform(salespersonNotFound());
    // The counter rises before the comparison: after two misses it holds 2. The third miss makes
    // it 3, shows the refusal after the not-found message, and rejects the dialog.
    if (++m_failures >= kMaxFailures) {
        inform(salespersonRefused());
        reject();
    }
}

}  // namespace korvel
