// korvel: the point-of-sale and back-office program.
#include "ui/app/cmain.h"
#include "ui/app/widget_dialogs.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Korvel"_s);
    QApplication::setApplicationVersion(QStringLiteral(KORVEL_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);

    korvel::WidgetDialogs dialogs;
    korvel::setDialogService(&dialogs);

    korvel::Tmain window;
    QObject::connect(&window, &korvel::Tmain::finished, &app, &QApplication::quit, Qt::QueuedConnection);
    window.show();
    return app.exec();
}
