/*
 * Builds the widgets of a document line panel. The helpers create widgets under object names that
 * caption tables and tests look up. LinePanelFrame lays out a frame of three columns (product
 * search, a captioned field grid and commands) and hands out places in it. Each field call fills
 * the next grid row, in call order. keyPressedWithin lets an event filter pick out key presses
 * inside one area.
 */
#include "ui/backoffice/line_panel.h"

#include "ui/backoffice/product_search_row.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {

QLineEdit* namedBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // A length of 0 or below keeps the box's default limit.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

QLabel* namedLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

QPushButton* namedButton(QWidget* parent, const QString& name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

LinePanelFrame::LinePanelFrame(ProductSearchRow& search, ProductListModel& products)
    : m_panel(new QFrame)
{
    m_panel->setObjectName(u"linePanel"_s);
    m_panel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(m_panel);
    // The search column is added first with stretch 2, so the three columns share the width 2:2:1.
    search.build(m_panel, layout, products);
    m_fields = new QGridLayout;
    layout->addLayout(m_fields, 2);
    m_commands = new QVBoxLayout;
    // At first this stretch is the column's only item; addToCommands always inserts above it.
    m_commands->addStretch();
    layout->addLayout(m_commands, 1);
}

void LinePanelFrame::addField(const QString& labelName, QWidget* field)
{
    QLabel* caption = namedLabel(m_panel, labelName);
    // With the buddy set, the caption's shortcut letter moves focus to the field.
    caption->setBuddy(field);
    addPair(caption, field);
}

void LinePanelFrame::addPair(QWidget* left, QWidget* right)
{
    m_fields->addWidget(left, m_row, 0);
    m_fields->addWidget(right, m_row, 1);
    ++m_row;
}

void LinePanelFrame::addWide(QWidget* widget)
{
    m_fields->addWidget(widget, m_row++, 0, 1, 2);
}

QPushButton* LinePanelFrame::addCommand(const QString& name)
{
    QPushButton* button = namedButton(m_panel, name);
    addToCommands(button);
    return button;
}

void LinePanelFrame::addToCommands(QWidget* widget)
{
    // Before the stretch that keeps the column at the top.
    m_commands->insertWidget(m_commands->count() - 1, widget);
}

int keyPressedWithin(const QWidget* area, QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return 0;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != area && !area->isAncestorOf(widget)))
        return 0;
    // The cast is sound because the check above has confirmed that the event is a key press.
    return static_cast<QKeyEvent*>(event)->key();
}

}  // namespace korvel
