#pragma once

#include <QWidget>

class QPushButton;

namespace korvel {

// The drawer window: one large button that opens the cash drawer on demand,
// e.g. to give change for a banknote outside a sale.
class Tpoke : public QWidget {
    Q_OBJECT
public:
    explicit Tpoke(QWidget* parent = nullptr);

private:
    void createLayout();
    void configureWidgets();
    void openDrawer();

    QPushButton* m_drawerButton = nullptr;
};

}  // namespace korvel
