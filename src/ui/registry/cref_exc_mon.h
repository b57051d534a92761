#pragma once

#include "core/registry/exchange_rates.h"
#include "ui/registry/settings_form.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QTableView;

namespace korvel {

class Db;
class TextRowsModel;

// The exchange rates the till converts with: a list of the currencies'
// rates and an editor of the one chosen. The rate is edited as a plain
// number and stored as a number. No currency is added or removed here.
class Tref_exc_mon : public QWidget {
    Q_OBJECT
public:
    explicit Tref_exc_mon(QWidget* parent = nullptr);
    ~Tref_exc_mon() override;

    bool isEditing() const { return m_editing; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createLayout();
    void configureWidgets();
    void FormActivate();
    // Reads the rates again and shows the row of `monType` (else the first).
    void readRates(const QString& monType = {});
    void showCurrentRate();
    int currentRow() const;
    void setEditing(bool editing);

    void editRate();
    void saveRate();
    void cancelEditing();

    QTableView* m_grid = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_rate = nullptr;
    QLabel* m_help = nullptr;
    EditCommands m_commands;

    std::unique_ptr<Db> m_db;
    std::unique_ptr<TextRowsModel> m_model;
    QList<ExchangeRate> m_rates;
    QString m_editedType;  // the currency being edited
    bool m_activated = false;
    bool m_editing = false;
};

}  // namespace korvel
