// The registry screens: the products and the customers, each opened, moved
// to its last row and searched by name; and a product saved.
#include "bench.h"
#include "core/db/connection.h"
#include "ui/registry/cRef_Cust_Sql.h"
#include "ui/registry/cRef_Part_Sql.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace korvel::bench {
namespace {

template <typename T> T* child(QWidget* window, const QString& name)
{
    T* widget = window->findChild<T*>(name);
    if (!widget)
        throw std::runtime_error("the registry screen has no control " + name.toStdString());
    return widget;
}

void click(QWidget* window, const QString& name)
{
    auto* button = child<QPushButton>(window, name);
    if (!button->isEnabled())
        throw std::runtime_error("the registry screen's " + name.toStdString() + " is disabled");
    button->click();
    settle();
}

// Rows spread over a registry table: codes and names. The table and its
// columns are the program's own names, never typed text.
QList<std::pair<QString, QString>> sampleRows(const QString& table, const QString& code, const QString& name, int count)
{
    Db db(u"korvel-bench-registry"_s);
    QList<std::pair<QString, QString>> rows;
    auto query = db.trySelect(u"select "_s + code + u", "_s + name + u" from "_s + table + u" where "_s + name
                                  + u" <> '' order by random() limit :pcount"_s,
        {{u":pcount"_s, count}});
    while (query && query->next())
        rows.append({query->value(0).toString(), query->value(1).toString()});
    if (rows.size() < count)
        throw std::runtime_error("the data folder has too few rows in " + table.toStdString());
    return rows;
}

// Opening the screen, moving to the last row and the search page finding a
// name as it is typed. Gives the screen, open on its fields.
template <typename Screen>
std::unique_ptr<Screen> measureBrowsing(
    RegistryScreenFigures& figures, int samples, const QList<std::pair<QString, QString>>& rows)
{
    // One warm-up opening: the first window of the process loads its fonts and styles.
    {
        Screen warmUp;
        warmUp.show();
        settle();
    }
    for (int i = 0; i < samples; ++i) {
        std::unique_ptr<Screen> screen;
        figures.open.add(millisecondsOf([&] {
            screen = std::make_unique<Screen>();
            screen->show();
            settle();
        }));
    }

    auto screen = std::make_unique<Screen>();
    screen->show();
    settle();
    QWidget* window = screen.get();
    for (int i = 0; i < samples; ++i) {
        if (child<QPushButton>(window, u"NavFirst"_s)->isEnabled())
            click(window, u"NavFirst"_s);
        figures.last.add(millisecondsOf([&] { click(window, u"NavLast"_s); }));
        if (child<QPushButton>(window, u"NavNext"_s)->isEnabled())
            throw std::runtime_error("the registry screen did not move to the last row");
    }

    click(window, u"BitBtnSearch"_s);
    auto* search = child<QLineEdit>(window, u"EditSearch"_s);
    auto* grid = child<QTableView>(window, u"DBGridSearch"_s);
    for (int i = 0; i < samples; ++i) {
        const QString prefix = rows[i].second.left(4);
        search->clear();
        settle();
        figures.searchName.add(millisecondsOf([&] {
            search->setText(prefix);
            settle();
        }));
        const QModelIndex found = grid->currentIndex();
        if (!found.isValid() || !grid->model()->index(found.row(), 1).data().toString().startsWith(prefix))
            throw std::runtime_error("the registry search did not find a name");
    }
    click(window, u"BitBtnBack"_s);
    figures.rows = rows.size();
    return screen;
}

}  // namespace

RegistryScreenFigures measureProductScreen(int samples)
{
    RegistryScreenFigures figures;
    const auto products = sampleRows(u"product"_s, u"pro_no"_s, u"pro_name"_s, samples);
    auto screen = measureBrowsing<TRef_Part_Sql>(figures, samples, products);
    QWidget* window = screen.get();
    for (int i = 0; i < samples; ++i) {
        if (!screen->showKey(products[i].first))
            throw std::runtime_error("the product screen did not find a code");
        settle();
        click(window, u"BitBtnEdit"_s);
        auto* name = child<QLineEdit>(window, u"pro_name"_s);
        // The name changes each time, so that every save writes.
        name->setText(products[i].second.left(30) + u" #"_s + QString::number(i));
        figures.save.add(millisecondsOf([&] { click(window, u"BitBtnSave"_s); }));
        if (child<QPushButton>(window, u"BitBtnSave"_s)->isEnabled())
            throw std::runtime_error("the product screen did not save");
    }
    return figures;
}

RegistryScreenFigures measureCustomerScreen(int samples)
{
    RegistryScreenFigures figures;
    measureBrowsing<TRef_Cust_Sql>(figures, samples, sampleRows(u"customer"_s, u"cust_no"_s, u"cust_name"_s, samples));
    figures.rows = Db(u"korvel-bench-registry"_s).scalar(u"select count(*) from customer"_s).toInt();
    return figures;
}

}  // namespace korvel::bench
