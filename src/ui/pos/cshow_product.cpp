/*
 * Builds a modal product browser: a heading, a choice of code or name order, a search field, a
 * grid over a ProductListModel, and a picture panel. The constructor makes m_db, lays out the
 * widgets, attaches the model, wires signals, then applies captions by object name. The list is
 * first read when the dialog is first shown. Typing moves the grid to the first matching row,
 * Enter or a click copies that row's key into the field, and every change of current row shows
 * that product's picture.
 */
#include "ui/pos/cshow_product.h"

#include "core/db/connection.h"
#include "core/pos/product_list_model.h"
#include "ui/pos/product_picture.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

const QString kPictureMissing = u"ไม่พบรูป ..."_s;
// The picture label is fixed at 240 by 180.
const QSize kPictureSize(240, 180);

}  // namespace

Tshow_product::Tshow_product(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Tshow_product"_s);
    m_db = std::make_unique<Db>(u"Tshow_product"_s);
    // Order matters: the model needs m_db and m_grid, and configureWidgets needs the selection
    // model that exists only after setModel.
    createLayout();
    createModel();
    configureWidgets();
    applyCaptions(this, captions());
}

// Defined here, where the types held by the unique_ptr members are complete, as their deleters
// need.
Tshow_product::~Tshow_product() = default;

void Tshow_product::createLayout()
{
    m_heading = new QLabel(this);
    m_heading->setObjectName(u"Label1"_s);
    QFont headingFont = m_heading->font();
    headingFont.setPointSize(headingFont.pointSize() + 4);
    headingFont.setBold(true);
    m_heading->setFont(headingFont);

    m_searchBy = new QGroupBox(this);
    m_searchBy->setObjectName(u"RadioGroup1"_s);
    // Both buttons share the group box as parent, so Qt keeps them mutually exclusive.
    m_byCode = new QRadioButton(m_searchBy);
    m_byCode->setObjectName(u"RadioButton1"_s);
    m_byName = new QRadioButton(m_searchBy);
    m_byName->setObjectName(u"RadioButton2"_s);
    auto* choiceLayout = new QHBoxLayout(m_searchBy);
    choiceLayout->addWidget(m_byCode);
    choiceLayout->addWidget(m_byName);

    m_searchLabel = new QLabel(this);
    m_searchLabel->setObjectName(u"Label2"_s);
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"Edit1"_s);

    m_grid = new QTableView(this);
    m_grid->setObjectName(u"DBGrid1"_s);

    m_picture = new QLabel(this);
    m_picture->setObjectName(u"Image1"_s);
    m_picture->setFixedSize(kPictureSize);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_pictureCaption = new QLabel(this);
    m_pictureCaption->setObjectName(u"Label3"_s);
    m_pictureCaption->setAlignment(Qt::AlignCenter);

    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(u"Button1"_s);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_searchBy);
    searchRow->addSpacing(12);
    searchRow->addWidget(m_searchLabel);
    searchRow->addWidget(m_search, 1);

    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(m_picture);
    pictureColumn->addWidget(m_pictureCaption);
    pictureColumn->addStretch(1);
    pictureColumn->addWidget(m_closeButton);

    auto* body = new QHBoxLayout;
    body->addWidget(m_grid, 1);
    body->addLayout(pictureColumn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addLayout(searchRow);
    layout->addLayout(body, 1);
}

void Tshow_product::createModel()
{
    m_model = std::make_unique<ProductListModel>(*m_db);
    QStringList headers;
    // Headings come from columnTitles(), with no language passed to caption.
    for (const Tr& title : columnTitles())
        headers << caption(title);
    m_model->setHeaders(headers);
    m_grid->setModel(m_model.get());
}

void Tshow_product::configureWidgets()
{
    // The till's dark style reaches this window through its parent: keep the
    // choice readable on the window's own background.
    setStyleSheet(u"QGroupBox, QRadioButton { color: palette(window-text); }"_s);
    move(50, 25);
    resize(900, 560);

    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Fixed row heights: the view never reads rows it does not show.
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* columns = m_grid->horizontalHeader();
    // The name column takes the spare width; the other three keep fixed widths.
    columns->setSectionResizeMode(ProductListModel::NameColumn, QHeaderView::Stretch);
    m_grid->setColumnWidth(ProductListModel::CodeColumn, 150);
    m_grid->setColumnWidth(ProductListModel::LotColumn, 120);
    m_grid->setColumnWidth(ProductListModel::QuantityColumn, 100);

    // Enter belongs to the search field, never to the close button.
    m_closeButton->setAutoDefault(false);
    m_closeButton->setDefault(false);
    m_byCode->setChecked(true);

    // clicked fires only on user clicks, not on setChecked, so prepareList's own setChecked does
    // not read the list a second time.
    connect(m_byCode, &QRadioButton::clicked, this, &Tshow_product::searchByChanged);
    connect(m_byName, &QRadioButton::clicked, this, &Tshow_product::searchByChanged);
    connect(m_search, &QLineEdit::textChanged, this, &Tshow_product::searchTextChanged);
    connect(m_search, &QLineEdit::returnPressed, this, &Tshow_product::searchConfirmed);
    connect(m_grid, &QTableView::clicked, this, &Tshow_product::rowClicked);
    // Needs the model set in createModel, since a view has no selection model before setModel.
    connect(
        m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Tshow_product::currentProductChanged);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Every focus-in on the field clears it, including a return from the grid.
    m_search->installEventFilter(this);
}

void Tshow_product::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs once: a second show keeps the current order and row.
    if (!m_activated) {
        m_activated = true;
        prepareList();
    }
}

bool Tshow_product::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::FocusIn)
        clearSearch();
    return QDialog::eventFilter(watched, event);
}

void Tshow_product::prepareList()
{
    // Each first showing starts in code order.
    m_byCode->setChecked(true);
    readList();
    m_search->setFocus();
}

void Tshow_product::searchByChanged()
{
    readList();
    m_search->setFocus();
}

void Tshow_product::readList()
{
    // Setting the order rereads the rows; row 0 then becomes current.
    m_model->setOrder(m_byName->isChecked() ? ProductListModel::Order::ByName : ProductListModel::Order::ByCode);
    moveToRow(0);
}

void Tshow_product::clearSearch()
{
    m_search->clear();
}

void Tshow_product::searchTextChanged(const QString& text)
{
    const int row = m_model->findPrefix(text);
    // A negative result means no match and leaves the row as it was.
    if (row >= 0)
        moveToRow(row);
}

void Tshow_product::searchConfirmed()
{
    copyCurrentKeyToSearch();
    // Focus leaves the field, so going back to it clears it through the event filter.
    m_grid->setFocus();
}

void Tshow_product::rowClicked()
{
    copyCurrentKeyToSearch();
}

void Tshow_product::moveToRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The current index sits in the code column; scrollTo brings the row into view.
    const QModelIndex index = m_model->index(row, ProductListModel::CodeColumn);
    m_grid->setCurrentIndex(index);
    m_grid->scrollTo(index);
}

// The field shows the row's key without searching again: a name shared by
// several products would otherwise move the list off the row chosen.
void Tshow_product::copyCurrentKeyToSearch()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    // The blocker holds until the function returns.
    const QSignalBlocker blocker(m_search);
    m_search->setText(m_model->key(current.row()));
}

void Tshow_product::currentProductChanged(const QModelIndex& current)
{
    // An invalid index leaves the last picture shown.
    if (current.isValid())
        showPicture(m_model->code(current.row()));
}

void Tshow_product::showPicture(const QString& proNo)
{
    // The same missing-picture text in every language, not the quick screen's caption.
    showProductPicture(m_picture, m_pictureCaption, proNo, kPictureMissing);
}

}  // namespace korvel
