/*
 * Describes three registry screens (customers, suppliers and staff) as RegistryScreen values that
 * the shared RegistryForm builds into a form. Each screenOf fills the table, the controls in their
 * order, the captions, the search settings and a few behaviour flags. Each constructor passes its
 * own screenOf() to RegistryForm. Because screenOf is static, the description can be had without
 * building a form.
 */
#include "ui/registry/cRef_Cust_Sql.h"

#include "core/app/common_routines.h"

using namespace Qt::StringLiterals;

namespace korvel {

// The captions of the three screens (registry_screens_texts.cpp).
QList<Caption> customerCaptions();
QList<Caption> supplierCaptions();
QList<Caption> staffCaptions();

namespace {

using Kind = RegistryControl::Kind;

// A plain line control whose label is named "Label_" plus the column. valueOnAdd is the text the
// control is given on Add.
RegistryControl line(const QString& column, const QString& valueOnAdd = {})
{
    return RegistryControl {column, u"Label_"_s + column, Kind::Line, valueOnAdd};
}

// The exit caption used when a screen serves as a picker; all three screens share it.
const Tr kUseData {u"กลับใช้ข้อมูลนี้"_s, u"Use Data"_s, u"ກລັບໃຊ້ຂ້ອມູນນີ້"_s};
// cust_attn starts with this text on Add, for customers and suppliers alike.
const QString kHeadOffice = u"สนง.ใหญ่"_s;

}  // namespace

RegistryScreen TRef_Cust_Sql::screenOf()
{
    RegistryScreen s;
    s.objectName = u"TRef_Cust_Sql"_s;
    s.table = &customerTable();
    // cust_cre takes its choices from the credit list, and cust_disc starts at "0". cust_group is
    // a grade list that starts at "A" and has LabelGradeNote beside it. The memo cust_favorite
    // comes last.
    s.controls = {line(u"cust_no"_s), line(u"cust_card"_s), line(u"cust_attn"_s, kHeadOffice), line(u"cust_name"_s),
        line(u"cust_add1"_s), line(u"cust_add2"_s), line(u"cust_add4"_s), line(u"cust_zip"_s), line(u"cust_tel"_s),
        line(u"cust_fax"_s), line(u"cust_email"_s),
        RegistryControl {u"cust_cre"_s, u"Label_cust_cre"_s, Kind::CreditList}, line(u"cust_disc"_s, u"0"_s),
        RegistryControl {u"cust_group"_s, u"Label_cust_group"_s, Kind::GradeList, u"A"_s, u"LabelGradeNote"_s},
        RegistryControl {u"cust_favorite"_s, u"Label_cust_favorite"_s, Kind::Memo}};
    s.captions = customerCaptions();
    // searchChoices, searchColumns and searchFieldCaptions are read side by side and must keep the
    // same length. Here entry 2 ("Tel.") searches cust_tel with the "Search Telephone ..."
    // caption.
    s.searchChoices = {
        Tr {u"รหัส"_s, u"Customer No"_s, {}}, Tr {u"ชื่อ"_s, u"Customer Name"_s, {}}, Tr {u"เบอร์โทร."_s, u"Tel."_s, {}}};
    s.searchColumns = {u"cust_no"_s, u"cust_name"_s, u"cust_tel"_s};
    s.searchFieldCaptions = {Tr {u"รหัสที่ต้องการค้นหา"_s, u"Search No ..."_s, {}},
        Tr {u"ชื่อที่ต้องการค้นหา"_s, u"Search Name ..."_s, {}},
        Tr {u"เบอร์โทร. ที่ต้องการค้นหา"_s, u"Search Telephone ..."_s, {}}};
    s.exitCaption = Tr {u"เลิก"_s, u"Exit"_s, u"ເລິກ"_s};
    s.pickerExitCaption = kUseData;
    // Of the three screens, only customers set automaticCode.
    s.automaticCode = true;
    // The column named here is cust_favorite, the last control of the list.
    s.saveOnEnterColumn = u"cust_favorite"_s;
    // Customers get the credit terms in the screen's language, while suppliers always get the Thai
    // list.
    s.creditList = [](Lang lang) { return CreditTermList(lang); };
    return s;
}

TRef_Cust_Sql::TRef_Cust_Sql(QWidget* parent) : RegistryForm(screenOf(), parent)
{
}

RegistryScreen TRef_Supply_Sql::screenOf()
{
    RegistryScreen s;
    s.objectName = u"TRef_Supply_Sql"_s;
    // Suppliers use the same cust_ column names as customers, but in supplierTable. They have no
    // email or memo, and cust_group is a plain line here.
    s.table = &supplierTable();
    s.controls = {line(u"cust_no"_s), line(u"cust_card"_s), line(u"cust_attn"_s, kHeadOffice), line(u"cust_name"_s),
        line(u"cust_add1"_s), line(u"cust_add2"_s), line(u"cust_add4"_s), line(u"cust_zip"_s), line(u"cust_tel"_s),
        line(u"cust_fax"_s), RegistryControl {u"cust_cre"_s, u"Label_cust_cre"_s, Kind::CreditList},
        line(u"cust_disc"_s, u"0"_s), line(u"cust_group"_s)};
    s.captions = supplierCaptions();
    s.searchChoices = {Tr {u"รหัส"_s, u"Supply No"_s, {}}, Tr {u"ชื่อ"_s, u"Supply Name"_s, {}}};
    s.searchColumns = {u"cust_no"_s, u"cust_name"_s};
    s.searchFieldCaptions = {
        Tr {u"รหัสที่ต้องการค้นหา"_s, u"Search No ..."_s, {}}, Tr {u"ชื่อที่ต้องการค้นหา"_s, u"Search Name ..."_s, {}}};
    s.exitCaption = Tr {u"เลิก"_s, u"Exit"_s, u"ເລິກ"_s};
    s.pickerExitCaption = kUseData;
    // addKeepsCredit is set for suppliers only; letterAndReport is set for suppliers and staff.
    s.addKeepsCredit = true;
    s.letterAndReport = true;
    // cust_group is the last supplier control.
    s.saveOnEnterColumn = u"cust_group"_s;
    // Suppliers are offered the Thai list in every language.
    s.creditList = [](Lang) { return CreditTermList(Lang::Thai); };
    return s;
}

TRef_Supply_Sql::TRef_Supply_Sql(QWidget* parent) : RegistryForm(screenOf(), parent)
{
}

RegistryScreen TRef_Sale_Sql::screenOf()
{
    RegistryScreen s;
    s.objectName = u"TRef_Sale_Sql"_s;
    s.table = &staffTable();
    s.controls = {line(u"sale_no"_s), line(u"sale_name"_s), line(u"sale_add1"_s), line(u"sale_add2"_s),
        line(u"sale_add4"_s), line(u"sale_zip"_s), line(u"sale_tel"_s), line(u"salary"_s, u"0"_s),
        line(u"sale_com"_s, u"0"_s), line(u"div_no"_s)};
    s.captions = staffCaptions();
    s.searchChoices = {Tr {u"รหัส"_s, u"Sale No"_s, {}}, Tr {u"ชื่อ"_s, u"Sale Name"_s, {}}};
    s.searchColumns = {u"sale_no"_s, u"sale_name"_s};
    s.searchFieldCaptions = {
        Tr {u"รหัสที่ต้องการค้นหา"_s, u"Search No ..."_s, {}}, Tr {u"ชื่อที่ต้องการค้นหา"_s, u"Search Name ..."_s, {}}};
    s.exitCaption = Tr {u"เลิก"_s, u"Exit"_s, u"ເລຶກ"_s};
    s.pickerExitCaption = kUseData;
    // A Cancel keeps the staff picker: closing afterwards still hands over the row shown.
    s.cancelEndsPicker = false;
    s.letterAndReport = true;
    // Of the three screens, only staff set asksForStaffAccounts.
    s.asksForStaffAccounts = true;
    // Unlike the other two screens, this column is not the last control: div_no follows sale_com.
    s.saveOnEnterColumn = u"sale_com"_s;
    return s;
}

TRef_Sale_Sql::TRef_Sale_Sql(QWidget* parent) : RegistryForm(screenOf(), parent)
{
}

}  // namespace korvel
