#pragma once

#include "core/db/connection.h"
#include "ui/app/captions.h"

#include <QVariant>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel {

// The number set-up screen: one box per document counter, filled with the
// highest number of each series; Process writes the boxes into the counters
// as typed.
class Tcheck_head : public QWidget {
    Q_OBJECT
public:
    explicit Tcheck_head(QWidget* parent = nullptr);

    // The box of a document kind (1 to 8).
    QLineEdit* box(int kind) const { return m_boxes.at(kind - 1); }

private:
    void createLayout();
    void configureWidgets();
    void readCounters();
    void fillBoxes();
    void saveCounters();
    void closeScreen();

    Db m_db;
    QVariant m_queId;  // que_id of the counter row read when the screen opened
    std::array<QLineEdit*, 8> m_boxes {};
    std::array<QLabel*, 8> m_labels {};
    QPushButton* m_process = nullptr;
    QPushButton* m_exit = nullptr;
};

// The screen's captions.
const QList<Caption>& checkHeadCaptions();

}  // namespace korvel
