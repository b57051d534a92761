#pragma once

#include <QWidget>

namespace korvel {

// The about box: the product's name and version.
class TAboutMe : public QWidget {
    Q_OBJECT
public:
    explicit TAboutMe(QWidget* parent = nullptr);
};

}  // namespace korvel
