/*
 * Shows the currencies' exchange rates in a grid and lets the user edit the name and rate of the
 * chosen row, through a Db connection of its own. The first show that the program itself triggers
 * loads the help picture and reads the rates. readRates refills m_rates, the model and the current
 * row, then leaves editing. Edit stores the currency type in m_editedType, and both Save and
 * Cancel read the rates again and return to that currency. m_editing stops row changes from
 * overwriting the fields while they are being typed in.
 */
#include "ui/registry/cref_exc_mon.h"

#include "core/app/app_state.h"
#include "core/db/connection.h"
#include "ui/app/number_delegate.h"
#include "ui/pos/till_models.h"
#include "ui/registry/settings_texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

namespace texts = settings_texts;

// The grid shows rates with thousands separators and two decimals, e.g. 21500 as 21,500.00, while
// the edit field shows the plain number.
const QString kRatePattern = u"#,##0.00"_s;

}  // namespace

Tref_exc_mon::Tref_exc_mon(QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_db(std::make_unique<Db>(u"Tref_exc_mon"_s)),
      m_model(std::make_unique<TextRowsModel>(texts::exchangeColumnTitles(), screenLang()))
{
    setObjectName(u"Tref_exc_mon"_s);
    createLayout();
    configureWidgets();
    applyCaptions(this, texts::exchangeCaptions());
    // Starts in browsing: fields read-only, grid enabled, and Edit enabled only once a row is
    // current.
    setEditing(false);
}

Tref_exc_mon::~Tref_exc_mon() = default;

void Tref_exc_mon::createLayout()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setModel(m_model.get());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->setColumnWidth(1, 160);
    m_grid->setItemDelegateForColumn(1, new NumberFormatDelegate(kRatePattern, m_grid));

    auto* nameLabel = new QLabel(this);
    nameLabel->setObjectName(u"LabelMonName"_s);
    m_name = new QLineEdit(this);
    m_name->setObjectName(u"EditMonName"_s);
    m_name->setMaxLength(kCurrencyNameLength);
    auto* rateLabel = new QLabel(this);
    rateLabel->setObjectName(u"LabelMonLocal"_s);
    m_rate = new QLineEdit(this);
    m_rate->setObjectName(u"EditMonLocal"_s);
    m_rate->setAlignment(Qt::AlignRight);
    auto* fields = new QGridLayout;
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(m_name, 0, 1);
    fields->addWidget(rateLabel, 1, 0);
    fields->addWidget(m_rate, 1, 1);

    m_help = new QLabel(this);
    m_help->setObjectName(u"ImageHelp"_s);
    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(m_help);
    right->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(m_grid, 3);
    top->addLayout(right, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(createEditCommands(this, m_commands));
    resize(720, 320);
}

void Tref_exc_mon::configureWidgets()
{
    connect(m_commands.edit, &QPushButton::clicked, this, &Tref_exc_mon::editRate);
    connect(m_commands.save, &QPushButton::clicked, this, &Tref_exc_mon::saveRate);
    connect(m_commands.cancel, &QPushButton::clicked, this, &Tref_exc_mon::cancelEditing);
    // Refresh keeps the shown currency by passing its type; with no current row the empty type
    // leaves the first row shown.
    connect(m_commands.refresh, &QPushButton::clicked, this, [this] {
        const int row = currentRow();
        readRates(row >= 0 ? m_rates[row].monType : QString());
    });
    connect(m_commands.exit, &QPushButton::clicked, this, &QWidget::close);
    // Every change of row refills the fields; showCurrentRate returns at once while editing, so
    // typed text is kept.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrentRate(); });
}

void Tref_exc_mon::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show that the program triggers reads the rates; later shows, and spontaneous
    // ones from the window system such as a restore, keep what is on screen.
    if (!m_activated && !event->spontaneous()) {
        m_activated = true;
        FormActivate();
    }
}

void Tref_exc_mon::FormActivate()
{
    // A missing or unreadable picture gives a null pixmap and leaves the help label empty.
    const QPixmap help(appState().data_folder + u"pict_help.jpg"_s);
    if (!help.isNull())
        m_help->setPixmap(help.scaledToWidth(160, Qt::SmoothTransformation));
    readRates();
}

void Tref_exc_mon::readRates(const QString& monType)
{
    m_rates = readExchangeRates(*m_db);
    QList<QStringList> rows;
    int shown = 0;
    // A rate that is not a number shows as an empty cell. If several rows share monType the last
    // one is chosen; with no match, shown stays 0, the first row.
    for (int row = 0; row < m_rates.size(); ++row) {
        const ExchangeRate& rate = m_rates[row];
        rows.append({rate.monName, rate.isNumber ? rate.rate.toText() : QString()});
        if (rate.monType == monType)
            shown = row;
    }
    m_model->setRows(rows);
    // With no rates no row is made current, so showCurrentRate clears both fields.
    if (!m_rates.isEmpty())
        m_grid->setCurrentIndex(m_model->index(shown, 0));
    showCurrentRate();
    setEditing(false);
}

int Tref_exc_mon::currentRow() const
{
    const int row = m_grid->currentIndex().row();
    // An invalid index (-1) or a row past m_rates, e.g. one left over from before a reload, maps
    // to -1, which every caller treats as no row.
    return row >= 0 && row < m_rates.size() ? row : -1;
}

void Tref_exc_mon::showCurrentRate()
{
    if (m_editing)
        return;
    const int row = currentRow();
    if (row < 0) {
        m_name->clear();
        m_rate->clear();
        return;
    }
    m_name->setText(m_rates[row].monName);
    // The plain number, as it is typed: 21500, 36.25.
    m_rate->setText(m_rates[row].isNumber ? m_rates[row].rate.toText() : QString());
}

void Tref_exc_mon::setEditing(bool editing)
{
    m_editing = editing;
    m_commands.setEditing(editing);
    // Edit needs a current row; readRates calls this after refilling m_rates, so the check sees
    // the new count.
    m_commands.edit->setEnabled(!editing && currentRow() >= 0);
    m_name->setReadOnly(!editing);
    m_rate->setReadOnly(!editing);
    m_grid->setEnabled(!editing);
}

void Tref_exc_mon::editRate()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // The type is kept rather than the row, because Save and Cancel read the rows again and find
    // the currency by type.
    m_editedType = m_rates[row].monType;
    setEditing(true);
    m_name->setFocus();
    m_name->selectAll();
}

void Tref_exc_mon::cancelEditing()
{
    setEditing(false);
    // Reading the rates again drops the typed text and shows the stored values of the edited
    // currency.
    readRates(m_editedType);
}

void Tref_exc_mon::saveRate()
{
    const QString name = m_name->text();
    const QString rateText = m_rate->text();
    // All checks run before any write; each refusal keeps editing on and puts focus on the field
    // at fault.
    switch (checkExchangeRate(name, rateText)) {
    case RateRefusal::Incomplete:
        tellSettings(texts::exchangeIncomplete());
        (name.trimmed().isEmpty() ? m_name : m_rate)->setFocus();
        return;
    case RateRefusal::NameTooLong:
        tellSettings(texts::exchangeNameTooLong());
        m_name->setFocus();
        return;
    case RateRefusal::NotAPositiveNumber:
        tellSettings(texts::exchangeBadRate());
        m_rate->setFocus();
        m_rate->selectAll();
        return;
    case RateRefusal::None: break;
    }
    // The parse is dereferenced on the strength of checkExchangeRate having returned None for the
    // same text.
    if (!saveExchangeRate(*m_db, m_editedType, name, *parseExchangeRate(rateText))) {
        tellSettings(texts::exchangeSaveFailed());
        return;  // the typed name and rate stay, to be saved again
    }
    setEditing(false);
    readRates(m_editedType);
}

}  // namespace korvel
