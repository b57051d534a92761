#pragma once

#include <QString>

class QEvent;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace korvel {

class ProductListModel;
struct ProductSearchRow;

// Widgets of the document screens, created under the object name that tests
// and the caption tables find them by.
QLineEdit* namedBox(QWidget* parent, const QString& name, int maxLength = 0);
QLabel* namedLabel(QWidget* parent, const QString& name);
// A button that Enter in a neighbouring box never presses.
QPushButton* namedButton(QWidget* parent, const QString& name);

// The key of a key press on `area` or a widget inside it; 0 for any other
// event or place.
int keyPressedWithin(const QWidget* area, QObject* watched, QEvent* event);

// The frame both document screens build their line panel in: the product
// search column on the left, the captioned fields in the middle and the
// panel's commands on the right.
class LinePanelFrame {
public:
    // Creates the panel ("linePanel") with `search` built over `products`.
    LinePanelFrame(ProductSearchRow& search, ProductListModel& products);

    QFrame* panel() const { return m_panel; }

    // A caption named `labelName` (its buddy the field) and the field, on one row.
    void addField(const QString& labelName, QWidget* field);
    // Two widgets on one row, such as the stock mark and the balance.
    void addPair(QWidget* left, QWidget* right);
    // A widget across the caption and field columns.
    void addWide(QWidget* widget);
    // A command button at the foot of the command column.
    QPushButton* addCommand(const QString& name);
    // Any other widget at the foot of the command column (lists shown on demand).
    void addToCommands(QWidget* widget);

private:
    QFrame* m_panel = nullptr;
    QGridLayout* m_fields = nullptr;
    QVBoxLayout* m_commands = nullptr;
    int m_row = 0;
};

}  // namespace korvel
