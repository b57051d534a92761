/*
 * Defines the staff register screen, a RegisterReport of kind Staff whose captions, search labels,
 * grid columns and print columns come from texts(), which the constructor passes to the base.
 */
#include "ui/reports/crepSale.h"

#include "core/app/number_format.h"

using namespace Qt::StringLiterals;

namespace korvel {

Trepsale::Trepsale(QWidget* parent) : RegisterReport(RegisterKind::Staff, u"Trepsale"_s, texts(), parent)
{
}

RegisterTexts Trepsale::texts()
{
    RegisterTexts texts;
    // Seven search choices and three sort choices, captioned in Thai and English; Lao is given
    // only for the title.
    texts.captions = registerCaptions(u"Trepsale"_s, {u" ทะเบียนพนักงาน"_s, u" Report Staff"_s, u" ລາຍງານພະນັກງານຂາຍ"_s},
        {
            {u"1. ชื่อ"_s, u"Name"_s, {}},
            {u"2. ส่วนของชื่อ"_s, u"Part of Name"_s, {}},
            {u"3. รหัส"_s, u"No"_s, {}},
            {u"4. ส่วนของรหัส"_s, u"Part of No"_s, {}},
            {u"5. แผนก"_s, u"Division"_s, {}},
            {u"6. ส่วนของจังหวัด"_s, u"Province"_s, {}},
            {u"7. ทั้งหมด"_s, u"All"_s, {}},
        },
        {{u"ชื่อ"_s, u"Name"_s, {}}, {u"รหัส"_s, u"No"_s, {}}, {u"แผนก"_s, u"Division"_s, {}}});
    texts.searchLabels = registerSearchLabels();
    // The last column holds the salary and is titled so.
    texts.columns = {
        {u"sale_no"_s, {u"รหัสพนักงาน"_s, u"Sale Id."_s, {}}},
        {u"sale_name"_s, {u"ชื่อพนักงาน"_s, u"Sale Name"_s, {}}},
        {u"div_no"_s, {u"แผนก"_s, u"Division"_s, {}}},
        {u"sale_add1"_s, {u"ที่อยู่"_s, u"Address"_s, {}}},
        {u"sale_add2"_s, {u"ตำบล  / อำเภอ"_s, u"Address 1"_s, {}}},
        {u"sale_add4"_s, {u"จังหวัด"_s, u"Province"_s, {}}},
        {u"sale_zip"_s, {u"รหัสไปรษณีย์"_s, u"Zip"_s, {}}},
        {u"sale_tel"_s, {u"โทร."_s, u"Tel"_s, {}}},
        {{}, {u"แฟกซ์"_s, u"Fax"_s, {}}},
        {u"salary"_s, {u"เงินเดือน"_s, u"Salary"_s, u"ເງິນເດືອນ"_s}, u"#,##0.00"_s},
    };
    // The printed list has four columns ending at 718 (350+368); the address column reads
    // m_sum_cust_add1 and wraps.
    texts.printColumns = {
        {{u"รหัสพนักงาน"_s, u"Sale Id."_s, u"ລະຫັດ ພນງ."_s}, u"sale_no"_s, 0, 90},
        {{u"ชื่อพนักงาน"_s, u"Sale Name"_s, u"ຊື່ ພນງ."_s}, u"sale_name"_s, 95, 190},
        {{u"แผนก"_s, u"Division"_s, u"Division"_s}, u"div_no"_s, 290, 55},
        {{u"ที่อยู่"_s, u"Address"_s, u"ທີ່ຍູ່"_s}, u"m_sum_cust_add1"_s, 350, 368, {}, true},
    };
    return texts;
}

}  // namespace korvel
