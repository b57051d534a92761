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
const QSize kPictureSize(240, 180);

}  // namespace

Tshow_product::Tshow_product(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Tshow_product"_s);
    m_db = std::make_unique<Db>(u"Tshow_product"_s);
    createLayout();
    createModel();
    configureWidgets();
    applyCaptions(this, captions());
}

Tshow_product::~Tshow_product() = default;

void Tshow_product::createLayout()
{
    m_Label1 = new QLabel(this);
    m_Label1->setObjectName(u"Label1"_s);
    QFont headingFont = m_Label1->font();
    headingFont.setPointSize(headingFont.pointSize() + 4);
    headingFont.setBold(true);
    m_Label1->setFont(headingFont);

    m_RadioGroup1 = new QGroupBox(this);
    m_RadioGroup1->setObjectName(u"RadioGroup1"_s);
    m_byCode = new QRadioButton(m_RadioGroup1);
    m_byCode->setObjectName(u"RadioButton1"_s);
    m_byName = new QRadioButton(m_RadioGroup1);
    m_byName->setObjectName(u"RadioButton2"_s);
    auto* choiceLayout = new QHBoxLayout(m_RadioGroup1);
    choiceLayout->addWidget(m_byCode);
    choiceLayout->addWidget(m_byName);

    m_Label2 = new QLabel(this);
    m_Label2->setObjectName(u"Label2"_s);
    m_Edit1 = new QLineEdit(this);
    m_Edit1->setObjectName(u"Edit1"_s);

    m_DBGrid1 = new QTableView(this);
    m_DBGrid1->setObjectName(u"DBGrid1"_s);

    m_Image1 = new QLabel(this);
    m_Image1->setObjectName(u"Image1"_s);
    m_Image1->setFixedSize(kPictureSize);
    m_Image1->setAlignment(Qt::AlignCenter);
    m_Image1->setFrameShape(QFrame::StyledPanel);
    m_Label3 = new QLabel(this);
    m_Label3->setObjectName(u"Label3"_s);
    m_Label3->setAlignment(Qt::AlignCenter);

    m_Button1 = new QPushButton(this);
    m_Button1->setObjectName(u"Button1"_s);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_RadioGroup1);
    searchRow->addSpacing(12);
    searchRow->addWidget(m_Label2);
    searchRow->addWidget(m_Edit1, 1);

    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(m_Image1);
    pictureColumn->addWidget(m_Label3);
    pictureColumn->addStretch(1);
    pictureColumn->addWidget(m_Button1);

    auto* body = new QHBoxLayout;
    body->addWidget(m_DBGrid1, 1);
    body->addLayout(pictureColumn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Label1);
    layout->addLayout(searchRow);
    layout->addLayout(body, 1);
}

void Tshow_product::createModel()
{
    m_model = std::make_unique<ProductListModel>(*m_db);
    QStringList headers;
    for (const Tr& title : columnTitles())
        headers << caption(title);
    m_model->setHeaders(headers);
    m_DBGrid1->setModel(m_model.get());
}

void Tshow_product::configureWidgets()
{
    // The till's dark style reaches this window through its parent: keep the
    // choice readable on the window's own background.
    setStyleSheet(u"QGroupBox, QRadioButton { color: palette(window-text); }"_s);
    move(50, 25);
    resize(900, 560);

    m_DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Fixed row heights: the view never reads rows it does not show.
    m_DBGrid1->verticalHeader()->hide();
    m_DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* columns = m_DBGrid1->horizontalHeader();
    columns->setSectionResizeMode(ProductListModel::NameColumn, QHeaderView::Stretch);
    m_DBGrid1->setColumnWidth(ProductListModel::CodeColumn, 150);
    m_DBGrid1->setColumnWidth(ProductListModel::LotColumn, 120);
    m_DBGrid1->setColumnWidth(ProductListModel::QuantityColumn, 100);

    // Enter belongs to the search field, never to the close button.
    m_Button1->setAutoDefault(false);
    m_Button1->setDefault(false);
    m_byCode->setChecked(true);

    connect(m_byCode, &QRadioButton::clicked, this, &Tshow_product::RadioGroup1Click);
    connect(m_byName, &QRadioButton::clicked, this, &Tshow_product::RadioGroup1Click);
    connect(m_Edit1, &QLineEdit::textChanged, this, &Tshow_product::Edit1Change);
    connect(m_Edit1, &QLineEdit::returnPressed, this, &Tshow_product::Edit1KeyPressEnter);
    connect(m_DBGrid1, &QTableView::clicked, this, &Tshow_product::DBGrid1CellClick);
    connect(m_DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &Tshow_product::q_productAfterScroll);
    connect(m_Button1, &QPushButton::clicked, this, &QDialog::reject);
    m_Edit1->installEventFilter(this);
}

void Tshow_product::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

bool Tshow_product::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_Edit1 && event->type() == QEvent::FocusIn)
        Edit1Enter();
    return QDialog::eventFilter(watched, event);
}

void Tshow_product::FormActivate()
{
    m_byCode->setChecked(true);
    readList();
    m_Edit1->setFocus();
}

void Tshow_product::RadioGroup1Click()
{
    readList();
    m_Edit1->setFocus();
}

void Tshow_product::readList()
{
    m_model->setOrder(m_byName->isChecked() ? ProductListModel::Order::ByName : ProductListModel::Order::ByCode);
    moveToRow(0);
}

void Tshow_product::Edit1Enter()
{
    m_Edit1->clear();
}

void Tshow_product::Edit1Change(const QString& text)
{
    const int row = m_model->findPrefix(text);
    if (row >= 0)
        moveToRow(row);
}

void Tshow_product::Edit1KeyPressEnter()
{
    copyCurrentKeyToSearch();
    m_DBGrid1->setFocus();
}

void Tshow_product::DBGrid1CellClick()
{
    copyCurrentKeyToSearch();
}

void Tshow_product::moveToRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, ProductListModel::CodeColumn);
    m_DBGrid1->setCurrentIndex(index);
    m_DBGrid1->scrollTo(index);
}

// The field shows the row's key without searching again: a name shared by
// several products would otherwise move the list off the row chosen.
void Tshow_product::copyCurrentKeyToSearch()
{
    const QModelIndex current = m_DBGrid1->currentIndex();
    if (!current.isValid())
        return;
    const QSignalBlocker blocker(m_Edit1);
    m_Edit1->setText(m_model->key(current.row()));
}

void Tshow_product::q_productAfterScroll(const QModelIndex& current)
{
    if (current.isValid())
        showPicture(m_model->code(current.row()));
}

void Tshow_product::showPicture(const QString& proNo)
{
    showProductPicture(m_Image1, m_Label3, proNo, kPictureMissing);
}

}  // namespace korvel
