#pragma once

#include "ui/registry/settings_form.h"

#include <QSqlRecord>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel {

class Db;

// The business details that head the printed documents: the shop's name,
// tax identification and address in the settings row, and its logo picture.
// Read-only until Edit. A save ends the program, so that the next start reads
// the new details; the user is asked before anything is saved. The branch
// button makes the typed branch code the current branch.
class TRef_Office_Sql : public QWidget {
    Q_OBJECT
public:
    explicit TRef_Office_Sql(QWidget* parent = nullptr);
    ~TRef_Office_Sql() override;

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

    void editDetails();
    void saveDetails();
    void cancelEditing();
    void setCurrentBranchClick();

    struct Field {
        QString column;
        QLineEdit* edit = nullptr;
    };
    QList<Field> m_fields;
    QLineEdit* m_branch = nullptr;
    QPushButton* m_branchButton = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_logoHint = nullptr;
    QLabel* m_help = nullptr;
    QLabel* m_note = nullptr;
    EditCommands m_commands;

    std::unique_ptr<Db> m_db;
    QSqlRecord m_row;
    bool m_activated = false;
    bool m_editing = false;
};

}  // namespace korvel
