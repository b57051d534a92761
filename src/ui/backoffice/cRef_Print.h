#pragma once

#include "core/app/lang.h"
#include "core/app/money.h"

#include <QSqlRecord>
#include <QWidget>

#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace korvel {

class Db;

// The print settings: which layouts the back office and the till print on,
// whether documents are previewed, printed at once or not printed, the
// display options of the layouts and the margins of bills, all in the one
// row of velmsys. Read-only until Edit; Save or Cancel end the editing.
class TRef_Print : public QWidget {
    Q_OBJECT
public:
    explicit TRef_Print(QWidget* parent = nullptr);
    ~TRef_Print() override;

    // The window of the run: shown again by the menu command while it exists.
    static TRef_Print* shared();

    bool isEditing() const { return m_editing; }

    void startEditing();
    void saveSettings();
    void cancelEditing();
    void readSettings();
    void closeScreen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Choice {
        QString column;
        QButtonGroup* group;
    };

    void createLayout();
    void configureWidgets();
    QGroupBox* addChoice(const QString& column, const QString& name, int items);
    void showSettings();
    void loadControls();
    void setEditing(bool editing);
    // The margin of a box as a number in its range, or nullopt after telling the user.
    std::optional<Money> checkedMargin(QLineEdit* box, double maximum, const Tr& refusal);
    QString choiceValue(const Choice& choice) const;

    std::unique_ptr<Db> m_db;
    QSqlRecord m_row;  // the settings row as last read
    QList<Choice> m_choices;
    QCheckBox* m_hideDate = nullptr;
    QCheckBox* m_fgSn = nullptr;
    QLineEdit* m_prnTop = nullptr;
    QLineEdit* m_prnLeft = nullptr;
    QLineEdit* m_prnCTop = nullptr;
    QLineEdit* m_prnCLeft = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_exit = nullptr;
    bool m_editing = false;
};

}  // namespace korvel
