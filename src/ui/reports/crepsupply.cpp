/*
 * Supplies the supplier register's texts to RegisterReport. It shares the customer register's
 * search labels, address columns and printed columns, and gives only its own window title, item
 * captions and code and name headings.
 */
#include "ui/reports/crepsupply.h"

#include "ui/reports/crepcust.h"

using namespace Qt::StringLiterals;

namespace korvel {

Trepsupply::Trepsupply(QWidget* parent) : RegisterReport(RegisterKind::Suppliers, u"Trepsupply"_s, texts(), parent)
{
}

RegisterTexts Trepsupply::texts()
{
    RegisterTexts texts;
    texts.captions = registerCaptions(u"Trepsupply"_s, {u" ทะเบียนผู้ขาย"_s, u" Report Supplier"_s, u" Report Supplier"_s},
        {
            {u"1. ชื่อ"_s, u"Name"_s, u"ຊື່ຜູ້ຂາຍ"_s},
            {u"2. ส่วนของชื่อ"_s, u"Part of Name"_s, u"ສ່ວນຂອງຊື່ຜູ້ຂາຍ"_s},
            {u"3. รหัส"_s, u"No"_s, u"ລະຫັດຜູ້ຂາຍ"_s},
            {u"4. ส่วนของรหัส"_s, u"Part of No"_s, u"ສ່ວນຂອງລະຫັດຜູ້ຂາຍ"_s},
            {u"5. กลุ่ม"_s, u"Group"_s, u"Group"_s},
            {u"6. ส่วนของจังหวัด"_s, u"Province"_s, u"Province"_s},
            {u"7. ทั้งหมด"_s, u"All"_s, u"All"_s},
        },
        {{u"ชื่อ"_s, u"Name"_s, {}}, {u"รหัส"_s, u"No"_s, {}}, {u"กลุ่ม"_s, u"Group"_s, {}}});
    texts.searchLabels = registerSearchLabels();
    // Supplier rows use the same cust_no and cust_name columns as customers. Unlike the customer
    // grid, no e-mail, credit or discount columns follow the address.
    texts.columns = {
        {u"cust_no"_s, {u"รหัสผู้ขาย"_s, u"Supply No"_s, {}}},
        {u"cust_name"_s, {u"ชื่อผู้ขาย"_s, u"Supply Name"_s, {}}},
    };
    texts.columns += partyAddressColumns();
    texts.printColumns =
        partyPrintColumns({u"รหัสผู้ขาย"_s, u"Cust Id."_s, u"ລະຫັດຜູ້ຂາຍ"_s}, {u"ชื่อผู้ขาย"_s, u"Cust Name"_s, u"ຊື່ຜູ້ຂາຍ"_s});
    return texts;
}

}  // namespace korvel
