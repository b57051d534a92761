/*
 * Shows a small top-level about window: a centred title, a Thai and English description with the
 * application's version, and an OK button that closes it.
 */
#include "ui/shell/caboutme.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {

TAboutMe::TAboutMe(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(u"TAboutMe"_s);
    setWindowTitle(u"About Korvel"_s);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(u"<h2>Korvel</h2>"_s, this);
    title->setAlignment(Qt::AlignCenter);
    // The version comes from QCoreApplication::applicationVersion(), so the text shows whatever
    // the application set as its version.
    auto* text = new QLabel(u"ระบบขายหน้าร้านและหลังร้าน\nPoint of sale and back office\n"_s + u"Version "_s
                                + QCoreApplication::applicationVersion(),
        this);
    text->setAlignment(Qt::AlignCenter);
    auto* close = new QPushButton(u"OK"_s, this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addWidget(close, 0, Qt::AlignCenter);
    resize(320, 180);
}

}  // namespace korvel
