/*
 * Holds the caption table of the goods-received screen, which Tinstock::screenCaptions returns.
 * Each entry maps a widget object name, such as lotLabel or printButton set in Tinstock, to a Tr
 * of Thai, English and Lao text. Only printButton carries a Lao text; the others leave it empty.
 * The table is a function-local static built on the first call and returned by reference, so every
 * caller shares one list for the run.
 */
#include "ui/backoffice/cInstock.h"

using namespace Qt::StringLiterals;

namespace korvel {

const QList<Caption>& instockCaptions()
{
    // The lotListButton entry matches the open caption that clearPanel and toggleLotList set, so
    // it agrees with a lot list that starts hidden.
    static const QList<Caption> captions {
        {u"partyCodeLabel"_s, {u"รหัสผู้ขาย"_s, u"Supplier Id."_s, {}}},
        {u"partyPickerButton"_s, {u"ค้น/เพิ่ม"_s, u"Find/Add"_s, {}}},
        {u"partyNameLabel"_s, {u"ชื่อผู้ขาย"_s, u"Supplier Name"_s, {}}},
        {u"referenceLabel"_s, {u"อ้างถึงใบสั่งซื้อเลขที่"_s, u"Referenace"_s, {}}},
        {u"staffLabel"_s, {u"พนักงานขาย"_s, u"Sales"_s, {}}},
        {u"headerDiscountLabel"_s, {u"ส่วนลดรวม (บาท)"_s, u"Discount Bath"_s, {}}},
        {u"printButton"_s, {u"ใบนำเข้า"_s, u"Purchase"_s, u"ໃບນຳເຂ້າ"_s}},
        {u"addLineButton"_s, {u"เพิ่มสินค้า"_s, u"&1.Add Product"_s, {}}},
        {u"editLineButton"_s, {u"แก้ไข"_s, u"&2.Edit"_s, {}}},
        {u"deleteLineButton"_s, {u"ลบ"_s, u"&3.Delete"_s, {}}},
        {u"searchChoiceLabel"_s, {u"ค้นหาโดย"_s, u"Search By"_s, {}}},
        {u"productLabel"_s, {u"รหัสสินค้า "_s, u"Product No."_s, {}}},
        {u"lotLabel"_s, {u"Lot No. / SN : "_s, u"Lot No./SN"_s, {}}},
        {u"detailLabel"_s, {u"รายละเอียด 2"_s, u"Descript"_s, {}}},
        {u"expiryLabel"_s, {u"วันสิ้นอายุ"_s, u"Expire Date"_s, {}}},
        {u"warrantyLabel"_s, {u"รับประกัน"_s, u"Warn Date"_s, {}}},
        {u"qtyLabel"_s, {u"จำนวน"_s, u"Qty"_s, {}}},
        {u"unitLabel"_s, {u"หน่วยนับ"_s, u"Unit"_s, {}}},
        {u"purchasePriceLabel"_s, {u"ราคาซื้อ/หน่วย"_s, u"Purchase Price"_s, {}}},
        {u"lineDiscountLabel"_s, {u"ลด%"_s, u"Disc %"_s, {}}},
        {u"salePricesLabel"_s, {u"ราคาขาย"_s, u"Sale Price"_s, {}}},
        {u"confirmLineButton"_s, {u"ตกลง"_s, u"Post"_s, {}}},
        {u"closePanelButton"_s, {u"จบ/ยกเลิก"_s, u"Cancel"_s, {}}},
        {u"oldPriceButton"_s, {u"ราคาเดิม"_s, u"Old Price"_s, {}}},
        {u"lotListButton"_s, {u"เปิด Lot-S/N"_s, u"Open Lot-S/N"_s, {}}},
        {u"useOldPriceButton"_s, {u"ใช้ราคานี้"_s, u"Use"_s, {}}},
        {u"cancelOldPriceButton"_s, {u"ยกเลิก"_s, u"Cancel"_s, {}}},
    };
    return captions;
}

}  // namespace korvel
