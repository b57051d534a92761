/*
 * Supplies the customer register's texts to RegisterReport: the window, search and order captions,
 * the grid columns and the printed columns. It also holds the address and print columns that the
 * supplier register reuses under its own code and name headings.
 */
#include "ui/reports/crepcust.h"

using namespace Qt::StringLiterals;

namespace korvel {

Trepcust::Trepcust(QWidget* parent) : RegisterReport(RegisterKind::Customers, u"Trepcust"_s, texts(), parent)
{
}

// These columns follow the code and name in both registers, which read the same cust_ column
// names.
QList<GridColumn> partyAddressColumns()
{
    return {
        {u"cust_group"_s, {u"กลุ่ม"_s, u"Group"_s, {}}},
        {u"cust_add1"_s, {u"ที่อยู่"_s, u"Address"_s, {}}},
        {u"cust_add2"_s, {u"ตำบล  / อำเภอ"_s, u"Address 1"_s, {}}},
        {u"cust_add4"_s, {u"จังหวัด"_s, u"Province"_s, {}}},
        {u"cust_zip"_s, {u"รหัสไปรษณีย์"_s, u"Zip"_s, {}}},
        {u"cust_tel"_s, {u"โทร."_s, u"Tel"_s, {}}},
        {u"cust_fax"_s, {u"แฟกซ์"_s, u"Fax"_s, {}}},
    };
}

// Positions are layout units from the left margin, with a 5-unit gap between columns: the name
// starts at 85, is 175 wide and ends at 260, and the group starts at 265. Because the discount has
// a pattern, listLayout right-aligns its heading. The address ends at 718 and wraps.
QList<ListColumn> partyPrintColumns(const Tr& codeHeading, const Tr& nameHeading)
{
    // The credit term is a text (a number of days or a term's label).
    return {
        {codeHeading, u"cust_no"_s, 0, 80},
        {nameHeading, u"cust_name"_s, 85, 175},
        {{u"กลุ่ม"_s, u"Group"_s, u"Group"_s}, u"cust_group"_s, 265, 35},
        {{u"เครดิต"_s, u"Credit"_s, u"Credit"_s}, u"cust_cre"_s, 305, 45},
        {{u"ส่วนลด %"_s, u"Disc%"_s, u"ຫລຸດ%"_s}, u"cust_disc"_s, 355, 50, u"#,##0.00"_s},
        {{u"ที่อยู่"_s, u"Address"_s, u"ທີ່ຍູ່"_s}, u"m_sum_cust_add1"_s, 415, 303, {}, true},
    };
}

RegisterTexts Trepcust::texts()
{
    RegisterTexts texts;
    // Caption n labels the radio button with id n-1, the id that search() turns into a
    // RegisterSearch, so the seven search and three order captions follow those ids from 0 upward.
    texts.captions =
        registerCaptions(u"Trepcust"_s, {u" ทะเบียนลูกค้า"_s, u" Report Customer / Member"_s, u" ລາຍງານລຼກຄ້າ"_s},
            {
                {u"1. ชื่อ"_s, u"Name"_s, u"ຊື່ລູກຄ້າ"_s},
                {u"2. ส่วนของชื่อ"_s, u"Part of Name"_s, u"ສ່ວນຂອງຊື່ລູກຄ້າ"_s},
                {u"3. รหัส"_s, u"No"_s, u"ລະຫັດລູກຄ້າ"_s},
                {u"4. ส่วนของรหัส"_s, u"Part of No"_s, u"ສ່ວນຂອງລະຫັດລູກຄ້າ"_s},
                {u"5. กลุ่ม"_s, u"Group"_s, u"Group"_s},
                {u"6. ส่วนของจังหวัด"_s, u"Province"_s, u"Province"_s},
                {u"7. ทั้งหมด"_s, u"All"_s, u"All"_s},
            },
            {{u"ชื่อ"_s, u"Name"_s, {}}, {u"รหัส"_s, u"No"_s, {}}, {u"กลุ่ม"_s, u"Group"_s, {}}});
    texts.searchLabels = registerSearchLabels();
    texts.columns = {
        {u"cust_no"_s, {u"รหัสลูกค้า"_s, u"Cust No"_s, {}}},
        {u"cust_name"_s, {u"ชื่อลูกค้า"_s, u"Cust Name"_s, {}}},
    };
    texts.columns += partyAddressColumns();
    // Only the customer grid adds e-mail, credit and a discount shown with two decimals after the
    // address columns.
    texts.columns += QList<GridColumn> {
        {u"cust_email"_s, {u"E-mail"_s, u"Email"_s, {}}},
        {u"cust_cre"_s, {u"เครดิต"_s, u"Credit"_s, {}}},
        {u"cust_disc"_s, {u" ส่วนลด %"_s, u"Discount %"_s, {}}, u"#,##0.00"_s},
    };
    texts.printColumns =
        partyPrintColumns({u"รหัสลูกค้า"_s, u"Cust Id."_s, u"ລະຫັດລູກຄ້າ"_s}, {u"ชื่อลูกค้า"_s, u"Cust Name"_s, u"ຊື່ລູກຄ້າ"_s});
    return texts;
}

}  // namespace korvel
