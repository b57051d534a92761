// The screens: the till's product list, start-up of the program, and the
// memory of a till with a long bill and the product lists open.
#include "bench.h"
#include "core/db/connection.h"
#include "core/pos/product_list_model.h"
#include "ui/pos/cpos_quick.h"
#include "ui/pos/cshow_product.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace korvel::bench {

// Lets a screen finish what its events started: posted events, then the
// events they post.
void settle()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {

// Runs the events the window has pending: layout and painting.
template <typename T> T* child(QWidget* window, const char* name)
{
    // Searches recursively by object name. A control that is not found ends the run with an
    // exception naming it, instead of a null pointer used later.
    T* widget = window->findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        throw std::runtime_error(std::string("the till has no control ") + name);
    return widget;
}

// A till on screen, activated, with a walk-in bill open.
std::unique_ptr<Tpos_quick> openTillWithBill()
{
    // Each call builds a new till that the caller's unique_ptr destroys, so no sample inherits a
    // bill or a page from the one before.
    auto till = std::make_unique<Tpos_quick>();
    till->show();
    settle();
    child<QPushButton>(till.get(), "Button22")->click();  // the walk-in customer
    settle();
    // Only one state counts as a failure: the customer field Edit1 still enabled while the code
    // field Edit4 is still disabled. A disabled Edit1 or an enabled Edit4 is taken as a started
    // bill.
    if (child<QLineEdit>(till.get(), "Edit1")->isEnabled() && !child<QLineEdit>(till.get(), "Edit4")->isEnabled())
        throw std::runtime_error("the till did not start a bill");
    return till;
}

void pressEnter(QWidget* widget)
{
    // sendEvent delivers synchronously, outside the event loop, so the till's Return handler has
    // already run when this returns. The events stay owned by this stack frame.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

qint64 statusKb(const QByteArray& field)
{
    // Reads a kB figure from the Linux status file of this process. For the line "VmRSS:   123456
    // kB", the text after "VmRSS:" is trimmed to "123456 kB" and its first token gives 123456. The
    // result is -1 when the file cannot be opened or the field is absent.
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

}  // namespace

Samples measureTillProductPage(int samples)
{
    Samples result;
    for (int i = 0; i < samples; ++i) {
        std::unique_ptr<Tpos_quick> till = openTillWithBill();
        // The controls are found before the clock starts, so only the click and the screen's own
        // work are timed.
        auto* grid = child<QTableView>(till.get(), "DBGrid5");
        auto* pages = child<QStackedWidget>(till.get(), "PageControl1");
        result.add(millisecondsOf([&] {
            child<QPushButton>(till.get(), "Button8")->click();  // F8: the product search page
            settle();
        }));
        // Checked after timing, so the checks cost nothing in the sample.
        if (pages->currentWidget()->objectName() != u"find_product"_s || grid->model()->rowCount() == 0)
            throw std::runtime_error("the till's product search page did not show the products");
    }
    return result;
}

Samples measureProductListWindow(int samples)
{
    Samples result;
    for (int i = 0; i < samples; ++i) {
        std::unique_ptr<Tshow_product> window;
        result.add(millisecondsOf([&] {
            // The window is declared outside the lambda so that it outlives the timed part for the
            // row check. Construction, first show and settling are all timed, and the window is
            // destroyed at the end of each iteration.
            window = std::make_unique<Tshow_product>();
            window->show();  // the till shows it modally; the first screenful is the same
            settle();
        }));
        if (window->model()->rowCount() == 0)
            throw std::runtime_error("the product list window showed no products");
    }
    return result;
}

Samples measureStartup(const QString& dataFolder, int samples)
{
    Samples result;
    // The program is expected in the same folder as this benchmark executable.
    const QString program = QCoreApplication::applicationDirPath() + u"/korvel"_s;
    for (int i = 0; i < samples; ++i) {
        QProcess korvel;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"KORVEL_HOME"_s, dataFolder);
        // This variable makes korvel print "shown <ms>" at its first paint and quit at once.
        environment.insert(u"KORVEL_REPORT_SHOWN"_s, u"1"_s);
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        korvel.setProcessEnvironment(environment);
        bool shown = false;
        result.add(millisecondsOf([&] {
            korvel.start(program, {});
            // The loop ends at the first output containing "shown", or after 10 s without output.
            // The sample therefore includes process launch.
            while (!shown && korvel.waitForReadyRead(10000))
                shown = korvel.readAllStandardOutput().contains("shown");
        }));
        // Waits for the exit so that the next sample's process never runs beside this one.
        korvel.waitForFinished(10000);
        if (!shown)
            throw std::runtime_error("korvel did not report its main window: " + program.toStdString());
    }
    return result;
}

MemoryFigures measureMemory(const QString& dataFolder, int lines)
{
    MemoryFigures figures;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    child.setProcessEnvironment(environment);
    // Runs this same executable as a child, so the peak and resident figures belong to the
    // scenario alone and not to the benchmark's earlier work.
    child.start(QCoreApplication::applicationFilePath(),
        {u"--data-dir"_s, dataFolder, u"--memory-scenario"_s, QString::number(lines)});
    // 600000 ms is ten minutes for the whole scenario.
    if (!child.waitForFinished(600000)) {
        figures.error = u"the memory scenario did not finish"_s;
        return figures;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        // Reads the line "memory <peak> <resident>" that runMemoryScenario prints. A missing token
        // parses as 0.
        if (line.startsWith("memory ")) {
            const QList<QByteArray> parts = line.split(' ');
            figures.peakKb = parts.value(1).toLongLong();
            figures.residentKb = parts.value(2).toLongLong();
        }
    }
    // A peak that is still negative after parsing, such as the -1 statusKb gives when /proc cannot
    // be read, takes the child's standard error as the error text.
    if (figures.peakKb < 0)
        figures.error = QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
    return figures;
}

int runMemoryScenario(int lines)
{
    std::unique_ptr<Tpos_quick> till = openTillWithBill();
    Db db(u"korvel-bench-memory"_s);
    // Products whose default lot holds ten units or more, so that no line is refused.
    QSqlQuery codes = db.select(u"select p.pro_no from product p join stock_lot s on s.pro_no = p.pro_no "
                                u"and s.attrib = p.lot_default and s.attrib_null = 0 "
                                u"where s.qty_in - s.qty_out >= 100000 limit :lines"_s,
        {{u":lines"_s, lines}});
    QStringList products;
    while (codes.next())
        products << codes.value(0).toString();
    if (products.isEmpty())
        throw std::runtime_error("no product with stock for the bill");
    auto* code = child<QLineEdit>(till.get(), "Edit4");
    auto* billGrid = child<QTableView>(till.get(), "DBGrid1");
    for (int i = 0; i < lines; ++i) {
        // Codes are reused in turn when there are fewer products than lines. For 250 lines and 100
        // products, each product is entered two or three times. The row check below still expects
        // one row per Enter.
        code->setText(products[i % products.size()]);
        pressEnter(code);
    }
    settle();
    if (billGrid->model()->rowCount() != lines)
        throw std::runtime_error(
            "the bill holds " + std::to_string(billGrid->model()->rowCount()) + " lines, not " + std::to_string(lines));
    // The product search page and the product list window are both open, so the memory of both
    // lists is included in the figures.
    child<QPushButton>(till.get(), "Button8")->click();  // the product search page with every product
    Tshow_product productWindow(till.get());
    productWindow.show();
    settle();
    // VmHWM is the peak resident size and VmRSS the current one. The flush makes sure the parent
    // reads the line before the process exits.
    std::printf("memory %lld %lld\n", statusKb("VmHWM"), statusKb("VmRSS"));
    std::fflush(stdout);
    return 0;
}

}  // namespace korvel::bench
