// The captions of the print settings screen. The screen has no Lao texts of
// its own: with Lao screens it keeps the Thai design captions.
#include "ui/backoffice/cRef_Print_texts.h"

using namespace Qt::StringLiterals;

namespace korvel {

// Returns TRef_Print's caption table, keyed by object name. It covers the window, its buttons,
// each radio group and its items, the check boxes, the margin labels and the two hidden groups.
// Each Tr holds the Thai, English and Lao texts in that order.
const QList<Caption>& refPrintCaptions()
{
    // Built once, on the first call, as a function-local static, and returned by reference, so
    // every caller shares the same list. Item keys end in _0, _1 and so on, matching the button
    // ids that addChoice assigns, so each caption labels the value that gets saved. For example,
    // RadioGroupLine5_1 names the button saved as "1" in line5.
    static const QList<Caption> captions = {
        {u"TRef_Print"_s, {u" ตั้งค่าระบบการพิมพ์"_s, u" Set Printing "_s, {}}},
        {u"BitBtnEdit"_s, {u"แ&ก้ไข"_s, u"&Edit"_s, {}}},
        {u"BitBtnCancel"_s, {u"&ยกเลิก"_s, u"&Cancel"_s, {}}},
        {u"BitBtnSave"_s, {u"บัน&ทึก"_s, u"&Save"_s, {}}},
        {u"BitBtnExit"_s, {u"เ&ลิก"_s, u"E&xit"_s, {}}},
        {u"BitBtnRefresh"_s, {u"Refresh"_s, u"Refresh"_s, {}}},

        {u"RadioGroupLine5"_s,
            {u"  รูปแบบใบสำคัญ ระบบหลังร้าน (Back Office) "_s, u" Type of FORM Bill <Back office> "_s, {}}},
        {u"RadioGroupLine5_0"_s, {u"กระดาษม้วน 3 นิ้ว"_s, u"3 inch roll"_s, {}}},
        {u"RadioGroupLine5_1"_s, {u"8.5 x 5.5 นิ้ว"_s, u"8.5 x 5.5 in"_s, {}}},
        {u"RadioGroupLine5_2"_s, {u"8.5 x 11 นิ้ว"_s, u"8.5 x 11 in"_s, {}}},
        {u"RadioGroupLine5_3"_s, {u"8.5 x 11 นิ้ว ตัวอักษรใหญ่"_s, u"8.5 x 11 in large font"_s, {}}},
        {u"RadioGroupLine5_4"_s, {u"กระดาษของลูกค้า"_s, u"Customer's paper"_s, {}}},

        {u"RadioGroupLine6"_s, {u" รูปแบบใบสำคัญ ระบบหน้าร้าน (P.O.S)   "_s, u" Type of FORM Bill <P.O.S> "_s, {}}},
        {u"RadioGroupLine6_0"_s, {u"กระดาษม้วน 3 นิ้ว"_s, u"3 inch roll"_s, {}}},
        {u"RadioGroupLine6_1"_s, {u"8.5 x 5.5 นิ้ว"_s, u"8.5 x 5.5 in"_s, {}}},
        {u"RadioGroupLine6_2"_s, {u"8.5 x 11 นิ้ว"_s, u"8.5 x 11 in"_s, {}}},
        {u"RadioGroupLine6_3"_s, {u"8.5 x 11 นิ้ว ตัวอักษรใหญ่"_s, u"8.5 x 11 in large font"_s, {}}},
        {u"RadioGroupLine6_4"_s, {u"กำหนดเอง 8.5 x 11 นิ้ว"_s, u"Custom 8.5 x 11 in"_s, {}}},

        {u"RadioGroupLine1"_s, {u"  การพิมพ์ ใบสำคัญซื้อ / ใบสำคัญขาย  "_s, u"Print On paper"_s, {}}},
        {u"RadioGroupLine1_0"_s, {u"ฟอร์ม"_s, u"Form Paper"_s, {}}},
        {u"RadioGroupLine1_1"_s, {u"กระดาษเปล่า"_s, u"Blank Paper"_s, {}}},

        {u"RadioGroupView1"_s, {u" ใบสำคัญ "_s, u"Printing"_s, {}}},
        {u"RadioGroupView1_0"_s, {u"แสดงก่อนพิมพ์"_s, u"View"_s, {}}},
        {u"RadioGroupView1_1"_s, {u"พิมพ์ทันที"_s, u"Print now"_s, {}}},
        {u"RadioGroupView1_2"_s, {u"ไม่พิมพ์"_s, u"Not print"_s, {}}},

        {u"RadioGroupLine4"_s, {u"  โลโก้  "_s, u"Print Logo"_s, {}}},
        {u"RadioGroupLine4_0"_s, {u"ไม่พิมพ์โลโก้"_s, u"No"_s, {}}},
        {u"RadioGroupLine4_1"_s, {u"พิมพ์โลโก้"_s, u"Yes"_s, {}}},

        {u"RadioGroupView2"_s, {u"รายการสินค้าแสดงเป็น Item หรือ รหัสสินค้า"_s, u"Show Item or Code"_s, {}}},
        {u"RadioGroupView2_0"_s, {u"รหัสสินค้า"_s, u"Code"_s, {}}},
        {u"RadioGroupView2_1"_s, {u"Item"_s, u"Item"_s, {}}},

        {u"RadioGroupLine2"_s, {u" แสดงจำนวนเงิน"_s, u"Show Amount"_s, {}}},
        {u"RadioGroupLine2_0"_s, {u"ไม่แสดง"_s, u"No"_s, {}}},
        {u"RadioGroupLine2_1"_s, {u"แสดง"_s, u"Yes"_s, {}}},

        {u"CheckBoxHideDate"_s, {u"  แสดงวันที่ในใบสำคัญ  "_s, u"Print Date on Bill"_s, {}}},
        {u"CheckBoxFgSn"_s, {u"แสดง LOT / SN  "_s, u"Show lot-S/N"_s, {}}},

        {u"GroupBoxBill"_s, {u" ระยะการพิมพ์บิล "_s, u" Position print bill "_s, {}}},
        {u"LabelPrnTop"_s, {u"ตั้งระยะพิมพ์กั้นบน  ( 0.00-50.00 )"_s, u"Print Top  0.00-50.00"_s, {}}},
        {u"LabelPrnLeft"_s, {u"ตั้งระยะพิมพ์กั้นซ้าย ( 0.00-30.00 )"_s, u"Print Left 0.00-20.00"_s, {}}},
        {u"GroupBoxCheque"_s, {u" ระยะการพิมพ์เช็ค "_s, u" Position print Cheque "_s, {}}},

        {u"RadioGroupPosPrint"_s, {u"  รูปแบบค่าปริยายการพิมพ์ ระบบ POS  "_s, u"Default Bill P.O.S"_s, {}}},
        {u"RadioGroupPosPrint_0"_s, {u"ใบส่งของ"_s, u"Temp Order"_s, {}}},
        {u"RadioGroupPosPrint_1"_s, {u"ใบเสร็จรับเงิน"_s, u"Receive"_s, {}}},
        {u"RadioGroupPosPrint_2"_s, {u"เอกสารชุด"_s, u"Tax Invoice"_s, {}}},
    };
    // A radio button added in createLayout needs a matching entry above, or it is left without a
    // caption. The & in a button caption marks its keyboard mnemonic.
    return captions;
}

}  // namespace korvel
