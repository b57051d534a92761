// korvel: the point-of-sale and back-office program.
#include "ui/app/widget_dialogs.h"
#include "ui/shell/cmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// For measuring start-up (korvel-bench): with KORVEL_REPORT_SHOWN set, the
// program prints "shown <ms>" once its main window first paints, the time
// since main() began, and quits without the closing steps.
class ShownReporter : public QObject {
public:
    explicit ShownReporter(const QElapsedTimer& sinceStart) : m_sinceStart(sinceStart) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_reported) {
            m_reported = true;
            std::printf("shown %.1f\n", double(m_sinceStart.nsecsElapsed()) / 1e6);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& m_sinceStart;
    bool m_reported = false;
};

}  // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Korvel"_s);
    QApplication::setApplicationVersion(QStringLiteral(KORVEL_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);

    korvel::WidgetDialogs dialogs;
    korvel::setDialogService(&dialogs);

    korvel::Tmain window;
    QObject::connect(&window, &korvel::Tmain::finished, &app, &QApplication::quit, Qt::QueuedConnection);
    ShownReporter reporter(sinceStart);
    if (qEnvironmentVariableIsSet("KORVEL_REPORT_SHOWN"))
        window.installEventFilter(&reporter);
    window.show();
    return app.exec();
}
