// The product registry screen: opening it, moving to the last product,
// searching a name and saving a product.
#include "bench.h"
#include "core/db/connection.h"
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

void settle()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

template <typename T> T* child(QWidget* window, const QString& name)
{
    T* widget = window->findChild<T*>(name);
    if (!widget)
        throw std::runtime_error("the product screen has no control " + name.toStdString());
    return widget;
}

void click(QWidget* window, const QString& name)
{
    auto* button = child<QPushButton>(window, name);
    if (!button->isEnabled())
        throw std::runtime_error("the product screen's " + name.toStdString() + " is disabled");
    button->click();
    settle();
}

// Products spread over the catalogue: codes and names.
QList<std::pair<QString, QString>> sampleProducts(int count)
{
    Db db(u"korvel-bench-products"_s);
    QList<std::pair<QString, QString>> products;
    auto query =
        db.trySelect(u"select pro_no, pro_name from product where pro_name <> '' order by random() limit :pcount"_s,
            {{u":pcount"_s, count}});
    while (query && query->next())
        products.append({query->value(0).toString(), query->value(1).toString()});
    if (products.size() < count)
        throw std::runtime_error("the data folder has too few products");
    return products;
}

}  // namespace

ProductScreenFigures measureProductScreen(int samples)
{
    ProductScreenFigures figures;
    const auto products = sampleProducts(samples);
    // One warm-up opening: the first window of the process loads its fonts and styles.
    {
        TRef_Part_Sql warmUp;
        warmUp.show();
        settle();
    }
    for (int i = 0; i < samples; ++i) {
        std::unique_ptr<TRef_Part_Sql> screen;
        figures.open.add(millisecondsOf([&] {
            screen = std::make_unique<TRef_Part_Sql>();
            screen->show();
            settle();
        }));
    }

    auto screen = std::make_unique<TRef_Part_Sql>();
    screen->show();
    settle();
    QWidget* window = screen.get();
    for (int i = 0; i < samples; ++i) {
        if (child<QPushButton>(window, u"NavFirst"_s)->isEnabled())
            click(window, u"NavFirst"_s);
        figures.last.add(millisecondsOf([&] { click(window, u"NavLast"_s); }));
        if (child<QPushButton>(window, u"NavNext"_s)->isEnabled())
            throw std::runtime_error("the product screen did not move to the last product");
    }

    click(window, u"BitBtnSearch"_s);
    auto* search = child<QLineEdit>(window, u"EditSearch"_s);
    auto* grid = child<QTableView>(window, u"DBGridSearch"_s);
    for (int i = 0; i < samples; ++i) {
        const QString prefix = products[i].second.left(4);
        search->clear();
        settle();
        figures.searchName.add(millisecondsOf([&] {
            search->setText(prefix);
            settle();
        }));
        const QModelIndex found = grid->currentIndex();
        if (!found.isValid() || !grid->model()->index(found.row(), 1).data().toString().startsWith(prefix))
            throw std::runtime_error("the product search did not find a name");
    }
    click(window, u"BitBtnBack"_s);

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

}  // namespace korvel::bench
