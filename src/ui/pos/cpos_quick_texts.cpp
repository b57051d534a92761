#include "ui/pos/cpos_quick_texts.h"

using namespace Qt::StringLiterals;

namespace korvel::pos_quick_texts {

const QList<Caption>& captions()
{
    static const QList<Caption> table = {
        // Top panel
        {u"Label2"_s, {u"ลูกค้า"_s, u"Customer"_s, u"ລູກຄ້າ"_s}},
        {u"Edit1"_s, {u"รหัสลูกค้า หรือ เบอร์โทรศัพท์"_s, u"Customer code or telephone"_s, u"ລະຫັດລູກຄ້າ ຫຼື ເບີໂທລະສັບ"_s}},
        {u"Button22"_s, {u"สด "_s, u"Walk-in "_s, u"ສົດ "_s}},
        {u"Button4"_s, {u"F5 ค้นหาลูกค้า"_s, u"F5 Find customer"_s, u"F5 ຄົ້ນຫາລູກຄ້າ"_s}},
        {u"Label3"_s, {u"เลขที่บิล"_s, u"Bill No."_s, u"ເລກທີບິນ"_s}},
        {u"Label4"_s, {u"ยอดชำระ"_s, u"Amount due"_s, u"ຍອດຊຳລະ"_s}},
        {u"Button1"_s, {u"Print พิมพ์ซ้ำ"_s, u"Print Reprint"_s, u"Print ພິມຄືນ"_s}},
        {u"Button14"_s, {u"ESC ลบบิล"_s, u"ESC Delete bill"_s, u"ESC ລຶບບິນ"_s}},
        {u"Button19"_s, {u"Ctrl+F2  ต่อบิล"_s, u"Ctrl+F2  Continue bill"_s, u"Ctrl+F2  ຕໍ່ບິນ"_s}},
        // Entry panel and commands
        {u"Label5"_s, {u"รหัสสินค้า"_s, u"Product code"_s, u"ລະຫັດສິນຄ້າ"_s}},
        {u"Label6"_s, {u"จำนวน (F9)"_s, u"Quantity (F9)"_s, u"ຈຳນວນ (F9)"_s}},
        {u"Label7"_s, {u"ส่วนลด % (F11)"_s, u"Discount % (F11)"_s, u"ສ່ວນຫຼຸດ % (F11)"_s}},
        {u"Button8"_s, {u"F8 ค้นหาสินค้า"_s, u"F8 Find product"_s, u"F8 ຄົ້ນຫາສິນຄ້າ"_s}},
        {u"Button18"_s, {u"Ctrl+F1  พักบิล"_s, u"Ctrl+F1  Hold bill"_s, u"Ctrl+F1  ພັກບິນ"_s}},
        {u"Button7"_s, {u"F3 ส่วนลดเงินสด"_s, u"F3 Cash discount"_s, u"F3 ສ່ວນຫຼຸດເງິນສົດ"_s}},
        {u"Button15"_s, {u"F4 ส่วนลด % ทุกรายการ"_s, u"F4 Discount % on all"_s, u"F4 ສ່ວນຫຼຸດ % ທຸກລາຍການ"_s}},
        {u"Button16"_s, {u"DELETE ลบรายการ"_s, u"DELETE Delete line"_s, u"DELETE ລຶບລາຍການ"_s}},
        {u"Button10"_s, {u"F12 รับเงิน"_s, u"F12 Payment"_s, u"F12 ຮັບເງິນ"_s}},
        {u"Label8"_s, {u"ส่วนลดเงินสด"_s, u"Cash discount"_s, u"ສ່ວນຫຼຸດເງິນສົດ"_s}},
        {u"Label9"_s, {u"ส่วนลด % ทุกรายการ"_s, u"Discount % on all lines"_s, u"ສ່ວນຫຼຸດ % ທຸກລາຍການ"_s}},
        // Product search page
        {u"RadioGroup1"_s, {u"ค้นหาโดย"_s, u"Search by"_s, u"ຄົ້ນຫາໂດຍ"_s}},
        {u"RadioButton1"_s, {u"รหัสสินค้า"_s, u"Product code"_s, u"ລະຫັດສິນຄ້າ"_s}},
        {u"RadioButton2"_s, {u"ชื่อสินค้า"_s, u"Product name"_s, u"ຊື່ສິນຄ້າ"_s}},
        {u"Button5"_s, {u"กลับ / ใช้งาน"_s, u"Back / Use"_s, u"ກັບ / ໃຊ້ງານ"_s}},
        {u"Button6"_s, {u"ESC ยกเลิก"_s, u"ESC Cancel"_s, u"ESC ຍົກເລີກ"_s}},
        // Customer search page
        {u"RadioGroup2"_s, {u"  ค้นหาโดย  "_s, u"  Search by  "_s, u"  ຄົ້ນຫາໂດຍ  "_s}},
        {u"RadioButton3"_s, {u"รหัสลูกค้า"_s, u"Customer code"_s, u"ລະຫັດລູກຄ້າ"_s}},
        {u"RadioButton4"_s, {u"ชื่อลูกค้า"_s, u"Customer name"_s, u"ຊື່ລູກຄ້າ"_s}},
        {u"RadioButton5"_s, {u"เบอร์โทร"_s, u"Telephone"_s, u"ເບີໂທ"_s}},
        {u"Button9"_s, {u"กลับ / ใช้งาน"_s, u"Back / Use"_s, u"ກັບ / ໃຊ້ງານ"_s}},
        {u"Button17"_s, {u"ESC ยกเลิก"_s, u"ESC Cancel"_s, u"ESC ຍົກເລີກ"_s}},
        // Bottom panel
        {u"Label38"_s, {u"วันครบกำหนด"_s, u"Due date"_s, u"ວັນຄົບກຳນົດ"_s}},
        {u"Label40"_s, {u"เครดิต"_s, u"Credit"_s, u"ສິນເຊື່ອ"_s}},
        {u"Label13"_s, {u"ภาษี"_s, u"Tax"_s, u"ອາກອນ"_s}},
        {u"Label10"_s, {u"ส่วนลด"_s, u"Discount"_s, u"ສ່ວນຫຼຸດ"_s}},
        {u"Label12"_s, {u"รวมทั้งสิ้น"_s, u"Grand total"_s, u"ລວມທັງໝົດ"_s}},
    };
    return table;
}

const Tr& title(int kind)
{
    static const Tr lumpSum {u"ขายโดยภาษีเหมาจ่าย"_s, u"Sale, lump-sum tax"_s, u"ຂາຍໂດຍອາກອນເໝົາຈ່າຍ"_s};
    static const Tr vat {u"ขายโดยภาษีมูลค่าเพิ่ม"_s, u"Sale, value added tax"_s, u"ຂາຍໂດຍອາກອນມູນຄ່າເພີ່ມ"_s};
    return kind == 2 ? vat : lumpSum;
}

const QList<Tr>& lineColumns()
{
    static const QList<Tr> columns = {
        {u"ชื่อสินค้า"_s, u"Product"_s, u"ຊື່ສິນຄ້າ"_s},
        {u"จำนวน"_s, u"Qty"_s, u"ຈຳນວນ"_s},
        {u"หน่วย"_s, u"Unit"_s, u"ຫົວໜ່ວຍ"_s},
        {u"ราคา/หน่วย"_s, u"Unit price"_s, u"ລາຄາ/ຫົວໜ່ວຍ"_s},
        {u"จำนวนเงิน"_s, u"Amount"_s, u"ຈຳນວນເງິນ"_s},
    };
    return columns;
}

const QList<Tr>& productColumns()
{
    static const QList<Tr> columns = {
        {u"รหัสสินค้า"_s, u"Product code"_s, u"ລະຫັດສິນຄ້າ"_s},
        {u"ชื่อสินค้า"_s, u"Product name"_s, u"ຊື່ສິນຄ້າ"_s},
    };
    return columns;
}

const QList<Tr>& customerColumns()
{
    static const QList<Tr> columns = {
        {u"รหัสลูกค้า"_s, u"Customer code"_s, u"ລະຫັດລູກຄ້າ"_s},
        {u"ชื่อลูกค้า"_s, u"Customer name"_s, u"ຊື່ລູກຄ້າ"_s},
        {u"เบอร์โทร"_s, u"Telephone"_s, u"ເບີໂທ"_s},
    };
    return columns;
}

const Tr& productOrderByCode()
{
    static const Tr text {u"รหัสสินค้า "_s, u"Product code "_s, u"ລະຫັດສິນຄ້າ "_s};
    return text;
}

const Tr& productOrderByName()
{
    static const Tr text {u"ชื่อสินค้า "_s, u"Product name "_s, u"ຊື່ສິນຄ້າ "_s};
    return text;
}

const Tr& pictureNotFound()
{
    static const Tr text = sameInAll(u"ไม่พบรูป ..."_s);
    return text;
}

const Tr customerNotFound = sameInAll(u"ไม่พบข้อมูลนี้..."_s);
const Tr customerNotFoundFromSearch {u"ไม่พบลูกค้านี้"_s, u"Cannot find data..."_s, u"ບໍ່ພົບລູກຄ້ານີ້"_s};
const Tr productNotFound {u"ไม่พบรหัสนี้... "_s, u"Not found... "_s, u"ບໍ່ພົບລະຫັດນີ້... "_s};
const Tr quickButtonNotFound = sameInAll(u"ไม่พบรหัสนี้... "_s);

Tr notEnoughStock(const QString& available)
{
    return Tr {u" สินค้า มีจำนวน "_s + available + u" หน่วย  ไม่พอจำหน่าย "_s,
        u" Product total remain "_s + available + u" Units ...   Not enough for sale "_s,
        u" ສິນຄ້າ ມີຈຳນວນ "_s + available + u" ຫົວໜ່ວຍ  ບໍ່ພໍຂາຍ "_s};
}

const Tr saveFailed {u"ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... "_s,
    u"Cannot post bill now ...  another user in used.   Please do in again ... "_s,
    u"ຍັງບໍ່ສາມາດບັນທຶກໄດ້ຕອນນີ້ USER ອື່ນ ກຳລັງ  LOCK  ຂໍ້ມູນຢູ່ ລໍຖ້າບຶດໜຶ່ງ.  ແລ້ວລອງໃໝ່ອີກຄັ້ງ ... "_s};
const Tr percentFailed = sameInAll(u"ไม่สามารถดำเนินการได้ตอนนี้..."_s);
const Tr repriceFailed = sameInAll(u"ไม่สามารถบันทึกข้อมูลได้ได้ ข้อมูลถูกยกเลิก...  ต้องทำรายการนี้ใหม่อีกครั้ง ... "_s);
const Tr deleteLineQuestion {u"ลบข้อมูลรายการนี้ จำนวนสินค้าจะกลับคืน STOCK"_s, u"Delete item now..."_s, u"ລບຮາຍກາຮນີ້"_s};
const Tr deleteLineTitle {u"ตกลง"_s, u"Delete"_s, u"Delete"_s};
const Tr deleteLineCancelled {u"คุณ ยกเลิก การลบรายการนี้... ข้อมูลจะไม่ถูกลบออกจากระบบ "_s, u"Cancel delete ... "_s,
    u"ຍົກເລີກການລຶບລາຍການນີ້... ຂໍ້ມູນຈະບໍ່ຖືກລຶບອອກຈາກລະບົບ "_s};
const Tr closeQuestion {u"ต้องการเลิกการทำงาน ?"_s, {}, u"ເລິກການທຳງານ ?"_s};
const Tr badQuantity {u"จำนวนต้องมากกว่า 0 และไม่เกิน 99,999"_s, u"The quantity must be above 0 and at most 99,999"_s,
    u"ຈຳນວນຕ້ອງຫຼາຍກວ່າ 0 ແລະ ບໍ່ເກີນ 99,999"_s};
const Tr badPercent {
    u"ส่วนลดต้องอยู่ระหว่าง 0 ถึง 100 %"_s, u"The discount must be from 0 to 100 %"_s, u"ສ່ວນຫຼຸດຕ້ອງຢູ່ລະຫວ່າງ 0 ຫາ 100 %"_s};
const Tr badCashDiscount {u"ส่วนลดเงินสดต้องไม่ติดลบ และไม่เกินยอดรวมของบิล"_s,
    u"The cash discount cannot be negative or above the bill's total"_s, u"ສ່ວນຫຼຸດເງິນສົດຕ້ອງບໍ່ຕິດລົບ ແລະ ບໍ່ເກີນຍອດລວມຂອງບິນ"_s};

}  // namespace korvel::pos_quick_texts
