#pragma once

#include "core/app/backup.h"
#include "ui/app/main_menu.h"
#include "ui/shell/screen_commands.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace korvel {

class Db;

// The main window: a narrow bar at the top of the screen holding the main
// menu. Creating it runs the start-up steps; closing it backs the database up
// and ends the program.
class Tmain : public QMainWindow, public MainMenu {
    Q_OBJECT
public:
    explicit Tmain(QWidget* parent = nullptr);
    ~Tmain() override;

    // The main window of the run (nullptr before it exists).
    static Tmain* instance();

    // The action of a menu command or sub-menu, by component name.
    QAction* command(const QString& name) const;
    void setCommandEnabled(const QString& name, bool enabled) override;
    void restrictMenu() override;
    void endProgram() override;
    // What choosing a menu command does.
    void runCommand(const QString& name);
    // Replaces what a command opens (tests).
    void setScreenCommand(const QString& name, ScreenCommand command);
    // The open window of a single-instance command, if any.
    QWidget* openScreen(const QString& name) const;

    QString startupError() const { return m_startupError; }

Q_SIGNALS:
    // The window closed and the backup was made: the program ends.
    void finished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createLayout();
    void runStartup();
    void applyMenuCaptions();
    void makeBackup();
    void showBackupAdvice();

    QHash<QString, QAction*> m_commands;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, ScreenCommand> m_screens;
    QHash<QString, QPointer<QWidget>> m_singleScreens;
    std::unique_ptr<Db> m_db;  // the window's own connection
    QString m_startupError;
    ClosingBackup m_closingBackup;
};

}  // namespace korvel
