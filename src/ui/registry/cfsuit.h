#pragma once

#include "core/registry/product_sets.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QPushButton;
class QTableView;

namespace korvel {

class Db;
class TextRowsModel;

// What the set picker needs of the sales document that opens it.
class SetPickerHost {
public:
    virtual ~SetPickerHost() = default;
    // The open document: kind, number, customer, branch, header date and time, VAT form.
    virtual SetTarget setTarget() const = 0;
    // The document's entry mode: "add" while the set is entered, "normal" after.
    virtual void setEntryMode(const QString& mode) = 0;
    // The header totals from the document's stored lines, read inside the
    // transaction that enters the set.
    virtual DocumentTotals totalsFromLines(Tx& tx) = 0;
    // Shows the document's lines again after the set went in.
    virtual void reloadLines() = 0;
};

// The set picker: the list of sets, the chosen set's lines, and a confirm
// that enters them all into the host document, or nothing.
class Tfsuit : public QDialog {
    Q_OBJECT
public:
    Tfsuit(SetPickerHost& host, QWidget* parent = nullptr);
    ~Tfsuit() override;

    // Runs the picker modally; true when a set went in.
    static bool pickSet(SetPickerHost& host, QWidget* parent);

private:
    void createLayout();
    void showSet(const QString& code);
    void confirmSet();

    SetPickerHost& m_host;
    std::unique_ptr<Db> m_db;
    QComboBox* m_setCodes = nullptr;
    QTableView* m_lines = nullptr;
    TextRowsModel* m_linesModel = nullptr;
    QPushButton* m_confirmButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};

}  // namespace korvel
