// The report screens: each run from its process button to the first
// screenful of its grid, and the CSV files they write.
#include "bench.h"
#include "core/app/app_state.h"
#include "ui/exchange/cexport_product.h"
#include "ui/reports/crepcust.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace korvel::bench {
namespace {

void settle()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

template <typename T> T* control(QWidget* window, const QString& name)
{
    T* widget = window->findChild<T*>(name);
    if (!widget)
        throw std::runtime_error("a report screen has no control " + name.toStdString());
    return widget;
}

// Opens a report screen, chooses the search item and runs it: the time to the
// first screenful of rows. Gives the number of rows found.
template <typename Screen> int openAndRun(Samples& samples, const QString& searchItem, const QString& processButton)
{
    int rows = 0;
    auto screen = std::make_unique<Screen>();
    screen->show();
    settle();
    control<QRadioButton>(screen.get(), searchItem)->click();
    samples.add(millisecondsOf([&] {
        control<QPushButton>(screen.get(), processButton)->click();
        settle();
    }));
    rows = screen->rows().count();
    if (rows == 0)
        throw std::runtime_error("a report found no rows");
    return rows;
}

}  // namespace

ReportFigures measureReports(int samples)
{
    ReportFigures figures;
    for (int i = 0; i < samples; ++i) {
        figures.products = openAndRun<Texport_product>(figures.productRegister, u"RadioGroup1_6"_s, u"Button3"_s);
        figures.customers = openAndRun<Trepcust>(figures.customerRegister, u"RadioGroup1_7"_s, u"Button1"_s);
    }
    // The product file of every product, written as the screen writes it.
    Texport_product screen;
    screen.show();
    settle();
    control<QRadioButton>(&screen, u"RadioGroup1_6"_s)->click();
    control<QPushButton>(&screen, u"Button3"_s)->click();
    settle();
    const QString path = productCsvPath(appState().data_folder, screenLang());
    for (int i = 0; i < qMax(1, samples / 3); ++i) {
        QFile::remove(path);
        figures.productCsv.add(millisecondsOf([&] { control<QPushButton>(&screen, u"Button1"_s)->click(); }));
        if (!QFile::exists(path))
            throw std::runtime_error("the product file was not written");
    }
    return figures;
}

}  // namespace korvel::bench
