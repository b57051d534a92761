/*
 * Holds the screen's caption table, keyed by the object names that the screen gives its widgets.
 * Each entry holds Thai and English text and, for the print commands only, a third-language text;
 * the other entries leave that third text empty.
 */
#include "ui/backoffice/cmobile.h"

using namespace Qt::StringLiterals;

namespace korvel {

const QList<Caption>& mobileCaptions()
{
    // The table is a function-local static, built on the first call and returned by reference, so
    // callers may keep the reference for the life of the program.
    static const QList<Caption> captions {
        {u"partyCodeLabel"_s, {u"รหัสลูกค้า"_s, u"Cust. Id"_s, {}}},
        {u"partyPickerButton"_s, {u"ค้น/เพิ่ม"_s, u"Find/Add"_s, {}}},
        {u"partyNameLabel"_s, {u"ชื่อลูกค้า "_s, u"Cust. Name"_s, {}}},
        {u"gradeLabel"_s, {u"เกรด "_s, u"Grade"_s, {}}},
        {u"timeLabel"_s, {u"เวลา"_s, u"Time"_s, {}}},
        {u"referenceLabel"_s, {u"อ้างถึงใบสั่งซื้อเลขที่"_s, u"Ref."_s, {}}},
        {u"staffLabel"_s, {u"พนักงานขาย"_s, u"Staff"_s, {}}},
        {u"headerDiscountLabel"_s, {u"ส่วนลดรวม(บาท)"_s, u"Discount"_s, {}}},
        {u"depositLabel"_s, {u"มัดจำ (บาท)"_s, u"Deposit"_s, {}}},
        {u"netPayableLabel"_s, {u"ยอดคงเหลือชำระ"_s, u"Net Payable"_s, {}}},
        {u"deliveryNoteButton"_s, {u"ใบส่งของ"_s, u"Invoice"_s, u"ໃບສົ່ງສິນຄ້າ"_s}},
        {u"receiptButton"_s, {u"ใบเสร็จ"_s, u"Receive"_s, u"ໃບຮັບເງິນ"_s}},
        {u"documentSetButton"_s, {u"เอกสารชุด"_s, u"Suite"_s, u"ເອກສານຊູດ"_s}},
        {u"addLineButton"_s, {u"เพิ่มสินค้า"_s, u"Add Product"_s, {}}},
        {u"addSetButton"_s, {u"เพิ่มสินค้าจัดชุด"_s, u"Add_Suit"_s, {}}},
        {u"editLineButton"_s, {u"แก้ไข"_s, u"Edit"_s, {}}},
        {u"deleteLineButton"_s, {u"ลบ"_s, u"Delete"_s, {}}},
        {u"searchChoiceLabel"_s, {u"ค้นหาโดย"_s, u"Search By"_s, {}}},
        {u"productLabel"_s, {u"ข้อมูลที่ต้องการค้นหา"_s, u"Product Id."_s, {}}},
        {u"lotLabel"_s, {u"Lot No. / SN : "_s, u"Lot No. / SN : "_s, {}}},
        {u"detailLabel"_s, {u"รายละเอียด 2"_s, u"Descript"_s, {}}},
        {u"buyPriceLabel"_s, {u"ราคาซื้อ"_s, u"Buy Price"_s, {}}},
        {u"qtyLabel"_s, {u"จำนวน"_s, u"Qty"_s, {}}},
        {u"unitPriceLabel"_s, {u"ราคา/หน่วย"_s, u"Unit Price"_s, {}}},
        {u"lineDiscountLabel"_s, {u"ลด %"_s, u"Disc %"_s, {}}},
        {u"confirmLineButton"_s, {u"ตกลง"_s, u"Post"_s, {}}},
        {u"closePanelButton"_s, {u"จบ/ยกเลิก"_s, u"Cancel"_s, {}}},
        {u"oldPriceButton"_s, {u"ราคาเดิม"_s, u"Old Price"_s, {}}},
        {u"lotListButton"_s, {u"เปิด Lot-S/N"_s, u"Lot No-S/N"_s, {}}},
    };
    return captions;
}

}  // namespace korvel
