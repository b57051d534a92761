// The captions of the customer, supplier and staff registries.
#include "ui/app/captions.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// The commands the three screens share.
QList<Caption> commandCaptions()
{
    // A fresh list is built on each call, and each screen's own captions are appended after it.
    // Each text is Thai, English, then Lao, and every Lao text here is {}. That leaves the Lao
    // fallback to the screen functions: the supplier and staff lists pass through laoOrEnglish,
    // but the customer list does not.
    return {
        {u"BitBtnAdd"_s, {u"เ&พิ่ม"_s, u"Add"_s, {}}},
        {u"BitBtnEdit"_s, {u"แ&ก้ไข"_s, u"Edit"_s, {}}},
        {u"BitBtnDelete"_s, {u"ล&บ"_s, u"Delete"_s, {}}},
        {u"BitBtnSave"_s, {u"บัน&ทึก"_s, u"Save"_s, {}}},
        {u"BitBtnCancel"_s, {u"&ยกเลิก"_s, u"Cancel"_s, {}}},
        {u"BitBtnRefresh"_s, {u"Refresh"_s, u"Refresh"_s, {}}},
        {u"LabelSearchBy"_s, {u"  ค้นหาโดย  "_s, u"Search Order By"_s, {}}},
        {u"BitBtnBack"_s, {u"กลับ"_s, u"Back"_s, {}}},
        {u"LabelSearchText"_s, {u"ชื่อที่ต้องการค้นหา"_s, u"Search Name ..."_s, {}}},
    };
}

// The supplier and staff screens in Lao: the captions without a Lao text
// read in English.
QList<Caption> laoOrEnglish(QList<Caption> captions)
{
    // The list is taken by value, so only the copy returned is changed. Only a null Lao text is
    // replaced; a Lao text given with {} counts as null and reads as the English one, while a Lao
    // text already written is kept.
    for (Caption& c : captions) {
        if (c.text.lo.isNull())
            c.text.lo = c.text.en;
    }
    // The captions keep their order and object names; only their Lao texts may differ.
    return captions;
}

}  // namespace

// The customer list does not pass through laoOrEnglish, so any caption without a Lao text, such as
// every command caption, keeps a null Lao text here. Only the screen title has its own Lao text.
// The Add Auto caption is only in this list.
QList<Caption> customerCaptions()
{
    QList<Caption> captions = commandCaptions();
    // The object names here do not repeat any of the command captions, so appending adds a caption
    // for each name rather than a second one for a name already present.
    captions += {
        {u"TRef_Cust_Sql"_s, {u" ทะเบียนลูกค้า"_s, u"Customer Registration"_s, u"ທະບຽນລຼກຄ້າ"_s}},
        {u"BitBtnAddAuto"_s, {u"เ&พิ่มรหัส AUTO"_s, u"Add Auto"_s, {}}},
        {u"Label_cust_no"_s, {u"รหัสลูกค้า ( ไม่เกิน 8 หลัก )"_s, u"Customer No. (Max 8 Digits)"_s, {}}},
        {u"Label_cust_card"_s, {u"เลขประจำตัวผู้เสียภาษี ( 13 หลัก )"_s, u"Tax ID. (Max 13 Digits)"_s, {}}},
        {u"Label_cust_attn"_s, {u"สำนักงาน / สาขา"_s, u"Branch"_s, {}}},
        {u"cust_attn"_s, {u"สนง.ใหญ่ หรือ สาขาที่ __"_s, u"Head Office or Branch No."_s, {}}},
        {u"Label_cust_name"_s, {u"ชื่อลูกค้า"_s, u"Name"_s, {}}},
        {u"Label_cust_add1"_s, {u"ที่อยู่"_s, u"Address"_s, {}}},
        {u"Label_cust_add2"_s, {u""_s, u""_s, {}}},
        {u"Label_cust_add4"_s, {u"จังหวัด"_s, u"Province"_s, {}}},
        {u"Label_cust_zip"_s, {u"รหัสไปรษณีย์"_s, u"Zip"_s, {}}},
        {u"Label_cust_tel"_s, {u"โทร."_s, u"Tel"_s, {}}},
        {u"Label_cust_fax"_s, {u"FAX"_s, u"FAX"_s, {}}},
        {u"Label_cust_email"_s, {u"Email"_s, u"Email"_s, {}}},
        {u"Label_cust_cre"_s, {u"เครดิต"_s, u"Credit"_s, {}}},
        {u"Label_cust_disc"_s, {u"ส่วนลด %"_s, u"Discount Percent"_s, {}}},
        {u"Label_cust_group"_s, {u"เกรด"_s, u"Grade"_s, {}}},
        {u"LabelGradeNote"_s, {u"จะมีผลต่อราคาขาย  หากในทะเบียนสินค้า เลือกราคาขายตามเกรดลูกค้า"_s, u"(1 Degit)"_s, {}}},
        {u"Label_cust_favorite"_s, {u"สิ่งที่ชอบ"_s, u"Favorite"_s, {}}},
    };
    return captions;
}

// The supplier captions reuse the Label_cust_* object names of the customer screen, so the same
// captions fit whichever fields carry those names. This list adds captions for the Letter and
// Report commands and has none for Add Auto.
QList<Caption> supplierCaptions()
{
    QList<Caption> captions = commandCaptions();
    captions += {
        {u"TRef_Supply_Sql"_s, {u" ทะเบียนผู้ขาย"_s, u" Vendor Registration"_s, u"ທະບຽນຜູ້ຂາຍ"_s}},
        {u"Label_cust_no"_s,
            {u"รหัสผู้ขาย ( ไม่เกิน 8 หลัก )"_s, u"Supply No. (Max 8 Digits)"_s, u"ລະຫັດຜູ້ຂາຍ (Max 8 Digits)"_s}},
        {u"Label_cust_card"_s, {u"เลขประจำตัวผู้เสียภาษี"_s, u"Tax ID."_s, {}}},
        {u"Label_cust_attn"_s, {u"สำนักงาน / สาขา"_s, u"Branch"_s, {}}},
        {u"cust_attn"_s, {u"สนง.ใหญ่ หรือ สาขาที่ __"_s, u"Head Office or Branch No."_s, {}}},
        {u"Label_cust_name"_s, {u"ชื่อผู้ขาย"_s, u"Name"_s, u"ຊື່ຜູ້ຂາຍ"_s}},
        {u"Label_cust_add1"_s, {u"ที่อยู่"_s, u"Address"_s, u"ທີ່ຍູ່"_s}},
        {u"Label_cust_add2"_s, {u""_s, u""_s, {}}},
        {u"Label_cust_add4"_s, {u"จังหวัด"_s, u"Province"_s, {}}},
        {u"Label_cust_zip"_s, {u"รหัสไปรษณีย์"_s, u"Zip"_s, {}}},
        {u"Label_cust_tel"_s, {u"โทร."_s, u"Tel"_s, {}}},
        {u"Label_cust_fax"_s, {u"FAX"_s, u"Fax"_s, {}}},
        {u"Label_cust_cre"_s, {u"เครดิต"_s, u"Credit"_s, {}}},
        {u"Label_cust_disc"_s, {u"ส่วนลดรวม %"_s, u"Discount Percent"_s, u"ຫລູດ %"_s}},
        {u"Label_cust_group"_s, {u"กลุ่ม ( 3 หลัก )"_s, u"Grade (1 Degit)"_s, {}}},
        {u"BitBtnLetter"_s, {u"ซอง จม."_s, u"Letter"_s, {}}},
        {u"BitBtnReport"_s, {u"รายงาน"_s, u"Report"_s, {}}},
    };
    // For example, Label_cust_tel has no Lao text, so its Lao text becomes "Tel"; Label_cust_no
    // keeps the Lao text written for it.
    return laoOrEnglish(captions);
}

// The staff captions use their own Label_sale_* and Label_div_no names, and carry the Letter and
// Report captions as the supplier list does.
QList<Caption> staffCaptions()
{
    QList<Caption> captions = commandCaptions();
    captions += {
        {u"TRef_Sale_Sql"_s, {u" ทะเบียนพนักงาน"_s, u"Staff Registration"_s, u"ທະບຽນພະນັກງານ"_s}},
        {u"Label_sale_no"_s,
            {u"รหัสพนักงาน ( ไม่เกิน 8 หลัก )"_s, u"Sales No. (Max 8 Digit)"_s, u"ລະຫັດພະນັກງານ (Max 8 Digit)"_s}},
        {u"Label_sale_name"_s, {u"ชื่อพนักงาน"_s, u"Name"_s, u"ຊື່ພະນັກງານ"_s}},
        {u"Label_sale_add1"_s, {u"ที่อยู่"_s, u"Address"_s, u"ທີ່ຍູ່"_s}},
        {u"Label_sale_add2"_s, {u""_s, u""_s, {}}},
        {u"Label_sale_add4"_s, {u"จังหวัด"_s, u"Province"_s, {}}},
        {u"Label_sale_zip"_s, {u"รหัสไปรษณีย์"_s, u"Zip"_s, {}}},
        {u"Label_sale_tel"_s, {u"โทร."_s, u"Tel"_s, {}}},
        {u"Label_salary"_s, {u"เงินเดือน"_s, u"Salary"_s, {}}},
        {u"Label_sale_com"_s, {u"อัตราคอมมิสชั่น %"_s, u"Commission %"_s, {}}},
        {u"Label_div_no"_s, {u"รหัสแผนก ( ไม่เกิน 3 หลัก )"_s, u"Division (Max 3 Degit)"_s, {}}},
        {u"BitBtnLetter"_s, {u"ซอง จม."_s, u"Letter"_s, {}}},
        {u"BitBtnReport"_s, {u"รายงาน"_s, u"Report"_s, {}}},
    };
    // Label_salary, for example, gets "Salary" as its Lao text, while Label_sale_name keeps its
    // own.
    return laoOrEnglish(captions);
}

}  // namespace korvel
