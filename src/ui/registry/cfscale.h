#pragma once

#include "ui/app/captions.h"

#include <QWidget>

#include <array>
#include <memory>

class QLineEdit;
class QPushButton;

namespace korvel {

class Db;

// The quantity thresholds of the five price levels (the first row of scale).
// Two states: browsing (Edit and Exit) and editing (Save and Cancel).
class Tfscale : public QWidget {
    Q_OBJECT
public:
    explicit Tfscale(QWidget* parent = nullptr);
    ~Tfscale() override;

    static const QList<Caption>& captions();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createLayout();
    void configureWidgets();
    void readThresholds();
    void setEditing(bool editing);
    void editThresholds();
    void saveThresholds();
    void cancelEditing();

    std::unique_ptr<Db> m_db;
    std::array<QLineEdit*, 5> m_thresholds {};
    QPushButton* m_editButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    bool m_editing = false;
};

}  // namespace korvel
