#pragma once

#include "core/registry/shop_settings.h"
#include "ui/registry/settings_form.h"

#include <QSqlRecord>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel {

class Db;

// The operating settings of the settings row: the document-number prefixes,
// the tax system and VAT form, the screen and document languages, the till's
// options and the cash drawer's port (also kept in the drawer port file).
// Read-only until Edit. A save ends the program, so that the next start uses
// the new settings; the user is asked before anything is saved, and reminded
// to set up the counters when a new series starts.
class TRef_Sys_Sql : public QWidget {
    Q_OBJECT
public:
    explicit TRef_Sys_Sql(QWidget* parent = nullptr);
    ~TRef_Sys_Sql() override;

    bool isEditing() const { return m_editing; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createLayout();
    void configureWidgets();
    void FormActivate();
    void readRow();
    void showRow();
    void setEditing(bool editing);
    void showFirstNumber(int field);

    void editSettings();
    void saveSettings();
    void cancelEditing();

    QLineEdit* m_prefixes[kPrefixFields] = {};
    QLabel* m_firstNumbers[kPrefixFields] = {};
    OptionGroups m_options;
    QLabel* m_help = nullptr;
    EditCommands m_commands;

    std::unique_ptr<Db> m_db;
    QSqlRecord m_row;
    bool m_activated = false;
    bool m_editing = false;
};

}  // namespace korvel
