/*
 * Builds the shared register screen: a seven-item search group, a search text field with its
 * label, and a three-item order group. criteriaQuery passes their checked ids and the text to
 * registerQuery for the register's kind. Choosing a search item swaps the label text and clears
 * the field, and clicking a grid row copies that item's column into the field. Each register
 * subclass supplies its texts, while registerCaptions and registerSearchLabels build the parts
 * they share.
 */
#include "ui/reports/register_report.h"

#include "ui/reports/report_criteria.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// The captions RadioGroup1_1 to RadioGroup1_7 and RadioGroup2_1 to RadioGroup2_3 name the buttons
// these counts create.
constexpr int kSearchItems = 7;
constexpr int kOrderItems = 3;

}  // namespace

RegisterReport::RegisterReport(
    RegisterKind kind, const QString& screenName, const RegisterTexts& texts, QWidget* parent)
    : ReportScreen(screenName, Controls {}, parent), m_kind(kind), m_texts(texts)
{
    // The criteria come first because applyCaptions finds the radio buttons and label by object
    // name, and searchChanged needs the label and field to exist.
    createCriteria();
    setGridColumns(m_texts.columns);
    applyCaptions(this, m_texts.captions);
    searchChanged();
}

void RegisterReport::createCriteria()
{
    m_searchItems = new QButtonGroup(this);
    m_orderItems = new QButtonGroup(this);
    // Seven search items in four columns fill one row of four and one of three. The three order
    // items stack in a single column.
    QGroupBox* searchGroup = radioGroup(this, u"RadioGroup1"_s, kSearchItems, m_searchItems, 4);
    QGroupBox* orderGroup = radioGroup(this, u"RadioGroup2"_s, kOrderItems, m_orderItems, 1);
    m_searchLabel = new QLabel(this);
    m_searchLabel->setObjectName(u"Label1"_s);
    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(u"Edit1"_s);
    m_searchField->setToolTip(caption(Tr {u"% แทนข้อความใดๆ  _ แทนอักษรหนึ่งตัว"_s,
        u"% stands for any text, _ for any one character"_s, u"% ແທນຂໍ້ຄວາມໃດໆ  _ ແທນໜຶ່ງຕົວອັກສອນ"_s}));

    auto* searchColumn = new QVBoxLayout;
    searchColumn->addWidget(m_searchLabel);
    searchColumn->addWidget(m_searchField);
    searchColumn->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(searchGroup, 2);
    row->addLayout(searchColumn, 2);
    row->addWidget(orderGroup, 1);
    criteriaArea()->addLayout(row);

    // idClicked also fires when the already checked item is clicked again, so that also clears the
    // text.
    connect(m_searchItems, &QButtonGroup::idClicked, this, [this] { searchChanged(); });
    connect(grid(), &QTableView::clicked, this, &RegisterReport::copyCellToSearch);
    runOnEnter(m_searchField);
}

RegisterSearch RegisterReport::search() const
{
    // qBound turns an unchecked group's -1 into 0 and keeps the id within 0 to 6 before the cast.
    return static_cast<RegisterSearch>(qBound(0, m_searchItems->checkedId(), kSearchItems - 1));
}

RegisterOrder RegisterReport::order() const
{
    return static_cast<RegisterOrder>(qBound(0, m_orderItems->checkedId(), kOrderItems - 1));
}

void RegisterReport::searchChanged()
{
    const int item = int(search());
    // A short label list leaves the previous label text in place rather than reading past its end.
    if (item < m_texts.searchLabels.size())
        m_searchLabel->setText(caption(m_texts.searchLabels[item]));
    m_searchField->clear();
    m_searchField->setFocus();
}

void RegisterReport::copyCellToSearch(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // An empty column name from registerSearchColumn empties the field instead of copying a cell.
    const QString column = registerSearchColumn(m_kind, search());
    m_searchField->setText(column.isEmpty() ? QString() : rows().value(index.row(), column).toString());
}

std::optional<ReportQuery> RegisterReport::criteriaQuery()
{
    // Nothing is validated, so an empty text with any item still gives a query.
    return registerQuery(m_kind, search(), m_searchField->text(), order());
}

void RegisterReport::firstActivation()
{
    m_searchField->setFocus();
    // The first run uses the empty field, and output is switched off after that run.
    runReport();
    setOutputEnabled(false);
}

ReportLayout RegisterReport::printLayout() const
{
    // The window title, set by applyCaptions in the screen language, heads the print. Trimming
    // drops the leading space the window captions carry.
    return listLayout(objectName(), windowTitle().trimmed(), m_texts.printColumns);
}

QList<Caption> registerCaptions(
    const QString& screen, const Tr& window, const QList<Tr>& searchItems, const QList<Tr>& orderItems)
{
    QList<Caption> captions {
        {u"Button1"_s, {u"ประมวลผล"_s, u"&Process"_s, u"ປະມວນຜົນ"_s}},
        {u"SpeedButton8"_s, {u"พิมพ์"_s, u"&Print"_s, u"ພິມ"_s}},
        {u"SpeedButton2"_s, {u"เลิก"_s, u"&Exit"_s, u"ອອກ"_s}},
        {u"RadioGroup1"_s, {u" ค้นหาโดย "_s, u" Search By "_s, {}}},
        {u"RadioGroup2"_s, {u" จัด เรียงโดย  "_s, u" Order by By "_s, {}}},
    };
    // The window caption goes first, keyed by the screen's own name.
    captions.prepend({screen, window});
    for (int i = 0; i < searchItems.size(); ++i)
        captions.append({u"RadioGroup1_"_s + QString::number(i + 1), searchItems[i]});
    for (int i = 0; i < orderItems.size(); ++i)
        captions.append({u"RadioGroup2_"_s + QString::number(i + 1), orderItems[i]});
    return captions;
}

const QList<Tr>& registerSearchLabels()
{
    // Every item shares one English label, and only the Thai text differs by item.
    static const QString english = u"Search for..."_s;
    static const QList<Tr> labels = {
        {u"ชื่อ ที่ต้องการค้นหา"_s, english, {}},
        {u"ส่วนหนึ่งของชื่อ ที่ต้องการค้นหา"_s, english, {}},
        {u"รหัส ที่ต้องการค้นหา"_s, english, {}},
        {u"ส่วนหนึ่งของรหัส ที่ต้องการค้นหา"_s, english, {}},
        {u"กลุ่ม ที่ต้องการค้นหา"_s, english, {}},
        {u"ส่วนหนึ่งของจังหวัด ที่ต้องการค้นหา"_s, english, {}},
        {u"ทั้งหมด"_s, english, {}},
    };
    return labels;
}

}  // namespace korvel
