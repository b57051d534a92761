#include "ui/pos/cpos_quick_texts.h"

using namespace Qt::StringLiterals;

namespace korvel::pos_quick_texts {

const QList<Caption>& captions()
{
    // Each entry keys three strings by a widget object name, the same form of name the search
    // dialog in cshow_product.cpp gives its widgets before it applies captions; a key that matches
    // no widget's name simply goes unused.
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
        // Cash page
        {u"RadioGroup3"_s, {u"ใช้อัตราแลกเปลี่ยนเงินตรา"_s, u" Use Money Exchance  "_s, u"   "_s}},
        {u"RadioButton6"_s, {u"ไทย (บาท)"_s, u"US Dollar"_s, u"LAK ລາວ (กีบ)"_s}},
        {u"RadioButton7"_s, {u"US (Dollar)"_s, u"Thai Baht"_s, u"Thai Baht"_s}},
        {u"RadioButton8"_s, {u"ລາວ (ກີບ)"_s, u"Lak ລາວ (ກີບ)"_s, u"US Dollar"_s}},
        {u"Label35"_s, {u"รวมเงิน"_s, u"Total"_s, u"ລວມເງິນ"_s}},
        {u"Label32"_s, {u"รับเงิน"_s, u"Cash"_s, u"ຮັບເງິນ"_s}},
        {u"Label34"_s, {u"เงินทอน"_s, u"Change"_s, u"ເງິນທອນ"_s}},
        {u"Button12"_s, {u"   ขอบคุณทุกท่านที่ใช้บริการ"_s, u"Thankyou"_s, u"ຂອບໃຈຫລາຍເດ້ອ"_s}},
        {u"Button11"_s, {u"<--- กลับ"_s, u"<--EXIT"_s, u"<--ກລັບ"_s}},
        {u"Button21"_s, {u"ลบ"_s, u"Delate"_s, u"ລຶບ"_s}},
        {u"Button20"_s, {u"ตกลง"_s, u"OK"_s, u"ຕກລງ"_s}},
        // Reprint page
        {u"Button2"_s, {u"พิมพ์ ใบสำคัญนี้"_s, u"Print Bill"_s, u"ພິມໃບເລກທີນີ້"_s}},
        {u"Button3"_s, {u"ปิด หน้านี้"_s, u"Close"_s, u"ປຶດຫນ້ານີ້"_s}},
    };
    // The table is a function-local static, so it is built once on the first call and the
    // reference stays valid for the rest of the program.
    return table;
}

const Tr& title(int kind)
{
    // Both titles are built on the first call and shared by every later one.
    static const Tr lumpSum {u"ขายโดยภาษีเหมาจ่าย"_s, u"Sale, lump-sum tax"_s, u"ຂາຍໂດຍອາກອນເໝົາຈ່າຍ"_s};
    static const Tr vat {u"ขายโดยภาษีมูลค่าเพิ่ม"_s, u"Sale, value added tax"_s, u"ຂາຍໂດຍອາກອນມູນຄ່າເພີ່ມ"_s};
    // Only kind 2 gives the VAT title; 1, 0, a negative or any other number gives the lump-sum
    // title.
    return kind == 2 ? vat : lumpSum;
}

const QList<Tr>& lineColumns()
{
    // Five headings, in the order of the sale grid's columns: product, quantity, unit, unit price,
    // amount.
    static const QList<Tr> columns = {
        {u"ชื่อสินค้า"_s, u"Product"_s, u"ຊື່ສິນຄ້າ"_s},
        {u"จำนวน"_s, u"Qty"_s, u"ຈຳນວນ"_s},
        {u"หน่วย"_s, u"Unit"_s, u"ຫົວໜ່ວຍ"_s},
        {u"ราคา/หน่วย"_s, u"Unit price"_s, u"ລາຄາ/ຫົວໜ່ວຍ"_s},
        {u"จำนวนเงิน"_s, u"Amount"_s, u"ຈຳນວນເງິນ"_s},
    };
    return columns;
}

const QList<Tr>& billListColumns()
{
    // Four headings: bill number, date, customer name, total.
    static const QList<Tr> columns = {
        {u"เลขที่ใบสำคัญ"_s, u"Bill No."_s, u"ເລກທີ"_s},
        {u"วันที่"_s, u"Date"_s, u"ວັນທີ່"_s},
        {u"ชื่อลูกค้า"_s, u"Cust. Name"_s, u"ລູກຄ້າ"_s},
        {u"จำนวนเงิน"_s, u"Total"_s, u"ຈຳນວນເງິນ"_s},
    };
    return columns;
}

const QList<Tr>& productColumns()
{
    // Two headings: code then name.
    static const QList<Tr> columns = {
        {u"รหัสสินค้า"_s, u"Product code"_s, u"ລະຫັດສິນຄ້າ"_s},
        {u"ชื่อสินค้า"_s, u"Product name"_s, u"ຊື່ສິນຄ້າ"_s},
    };
    return columns;
}

const QList<Tr>& customerColumns()
{
    // Code, name, telephone: the same order as the CustomerColumn values and the select in
    // loadCustomerList, so heading i sits over column i of the rows read there.
    static const QList<Tr> columns = {
        {u"รหัสลูกค้า"_s, u"Customer code"_s, u"ລະຫັດລູກຄ້າ"_s},
        {u"ชื่อลูกค้า"_s, u"Customer name"_s, u"ຊື່ລູກຄ້າ"_s},
        {u"เบอร์โทร"_s, u"Telephone"_s, u"ເບີໂທ"_s},
    };
    return columns;
}

const Tr& productOrderByCode()
{
    // Each of the three strings ends in a space, in this function and the next.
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
    // The search dialog in cshow_product.cpp passes its own constant instead of this text.
    static const Tr text = sameInAll(u"ไม่พบรูป ..."_s);
    return text;
}

// These constants are built during the dynamic initialisation of this file, so reading them from
// another file's static initialiser has no guaranteed order; the functions above are built on
// first use and do not have that limit.
const Tr customerNotFound = sameInAll(u"ไม่พบข้อมูลนี้..."_s);
const Tr customerNotFoundFromSearch {u"ไม่พบลูกค้านี้"_s, u"Cannot find data..."_s, u"ไม่พบลูกค้านี้"_s};
const Tr productNotFound {u"ไม่พบรหัสนี้... "_s, u"Not found... "_s, {}};
const Tr quickButtonNotFound = sameInAll(u"ไม่พบรหัสนี้... "_s);

// The count arrives as a ready-made string and is put in unchanged, so available "3" gives "
// Product total remain 3 Units ...   Not enough for sale " in the second slot.
Tr notEnoughStock(const QString& available)
{
    return Tr {u" สินค้า มีจำนวน "_s + available + u" หน่วย  ไม่พอจำหน่าย "_s,
        u" Product total remain "_s + available + u" Units ...   Not enough for sale "_s, {}};
}

// Shown when saving a bill fails; the second slot asks the user to try again.
const Tr saveFailed {u"ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... "_s,
    u"Cannot post bill now ...  another user in used.   Please do in again ... "_s, {}};
const Tr percentFailed = sameInAll(u"ไม่สามารถดำเนินการได้ตอนนี้..."_s);
const Tr repriceFailed = sameInAll(u"ไม่สามารถบันทึกข้อมูลได้ได้ ข้อมูลถูกยกเลิก...  ต้องทำรายการนี้ใหม่อีกครั้ง ... "_s);
const Tr deleteLineQuestion {u"ลบข้อมูลรายการนี้ จำนวนสินค้าจะกลับคืน STOCK"_s, u"Delete item now..."_s, u"ລບຮາຍກາຮນີ້"_s};
const Tr deleteLineTitle {u"ตกลง"_s, u"Delete"_s, u"Delete"_s};
const Tr deleteLineCancelled {u"คุณ ยกเลิก การลบรายการนี้... ข้อมูลจะไม่ถูกลบออกจากระบบ "_s, u"Cancel delete ... "_s, {}};
const Tr closeQuestion {u"ต้องการเลิกการทำงาน ?"_s, {}, u"ເລິກການທຳງານ ?"_s};
// The limits here are plain text: changing the range that a check accepts leaves this message
// unchanged.
const Tr badQuantity {u"จำนวนต้องมากกว่า 0 และไม่เกิน 99,999"_s, u"The quantity must be above 0 and at most 99,999"_s,
    u"ຈຳນວນຕ້ອງຫຼາຍກວ່າ 0 ແລະ ບໍ່ເກີນ 99,999"_s};
// Same for the 0 to 100 bounds named in this text.
const Tr badPercent {
    u"ส่วนลดต้องอยู่ระหว่าง 0 ถึง 100 %"_s, u"The discount must be from 0 to 100 %"_s, u"ສ່ວນຫຼຸດຕ້ອງຢູ່ລະຫວ່າງ 0 ຫາ 100 %"_s};
// Same for the limits named here: not negative, not above the bill's total.
const Tr badCashDiscount {u"ส่วนลดเงินสดต้องไม่ติดลบ และไม่เกินยอดรวมของบิล"_s,
    u"The cash discount cannot be negative or above the bill's total"_s, u"ສ່ວນຫຼຸດເງິນສົດຕ້ອງບໍ່ຕິດລົບ ແລະ ບໍ່ເກີນຍອດລວມຂອງບິນ"_s};

// Amount "50.00" gives "The cash discount was above the bill's total and is now 50.00"; the caller
// formats the number.
Tr cashDiscountLowered(const QString& amount)
{
    return Tr {u"ส่วนลดเงินสดเกินยอดรวมของบิล จึงลดเหลือ "_s + amount,
        u"The cash discount was above the bill's total and is now "_s + amount,
        u"ສ່ວນຫຼຸດເງິນສົດເກີນຍອດລວມຂອງບິນ ຈຶ່ງຫຼຸດລົງເປັນ "_s + amount};
}

// ---- The end of a sale ----

const Tr& amountsLabelOnOpening()
{
    // Built on the first call, like the two arrays after it.
    static const Tr text {u"รับเงิน - ทอนเงิน(บาท)"_s, u"CASH - CHANGE US Dollar"_s, u"ຮັບເງິນ - ທອນເງິນ(ກີບ)"_s};
    return text;
}

const std::array<Tr, 3>& amountsLabels()
{
    // The double braces are needed because std::array is an aggregate wrapping a plain array;
    // element i belongs to item i of the currency list.
    static const std::array<Tr, 3> labels = {{
        {u"รับเงิน - ทอนเงิน (บาท) "_s, u"Cash - Change (USD) "_s, u"รับเงิน - ทอนเงิน(ກີບ)"_s},
        {u"Cash - Change (US Dollar) "_s, u"รับเงิน - ทอนเงิน(บาท)"_s, u"รับเงิน - ทอนเงิน(บาท)"_s},
        {u"ຮັບເງຶນ - ທອນເງຶນ (ກີບ)"_s, u"รับเงิน - ทอนเงิน(ກີບ)"_s, u"Cash - Change (Dollar)"_s},
    }};
    return labels;
}

const std::array<Tr, 3>& rateMessages()
{
    // Element 0 is default-constructed, so the first item of the currency list has no rate text;
    // elements 1 and 2 hold the prefixes for the other two items.
    static const std::array<Tr, 3> messages = {{
        {},
        {u"Exc THB*exc = "_s, u"Exc THB = "_s, u"Exc THB = "_s},
        {u"Exc USD = "_s, u"Exc USD = "_s, u"Exc USD = "_s},
    }};
    return messages;
}

// Question and window title used to confirm ending a sale; endSaleFailed follows when ending it
// fails.
const Tr endSaleQuestion {u"ต้องการจบรายการขายนี้..."_s, u"End Process now ?..."_s, u"ຕ້ອງການຈບການຂາຍນີ້?"_s};
const Tr endSaleTitle {u"จบรายการขาย"_s, u"End Process"_s, u"End Process"_s};
const Tr endSaleFailed {u"ไม่สามารถจบรายการขายนี้ ได้ ตอนนี้  กรุณาลองใหม่..."_s,
    u"Cannot end process now... Please do it again."_s, u"Cannot end process now... Please do it again."_s};
const Tr cashNotEnough {u" จำนวนเงินไม่พอชำระค่าสินค้า.. "_s, u" Cash is not enought.. "_s, u" ຈຳນວນເງີນໄມ່ພອຈ່າຍ.. "_s};
const Tr cashError = sameInAll(u"Cash Error..."_s);
const Tr printQuestion {u"ต้องการพิมพ์ หรือไม่"_s, u"Print Bill ?"_s, u"ຕ້ອງກາຮພຶມຫຮືອໄມ່ ?"_s};
const Tr printTitle {u"พิมพ์"_s, u"Print"_s, u"Print"_s};
// The hold texts are each built by sameInAll from one string.
const Tr holdQuestion = sameInAll(u"ต้องการพักรายการขายนี้..."_s);
const Tr holdTitle = sameInAll(u"จบรายการขาย"_s);
const Tr holdFailed = sameInAll(u"ไม่สามารถจบรายการขายนี้ ได้ ตอนนี้  กรุณาลองใหม่..."_s);
const Tr reprintEmpty {u"ไม่มีรายการให้พิมพ์..."_s, u"No data to print..."_s, {}};
const Tr deleteBillQuestion {u"ยืนยันการลบใบสำคัญ .. "_s, u"Confirm delete Bill .. "_s, u"ຍືນຍັນລບບຶລນີ້"_s};
const Tr resyncFailed {u"ไม่สามารถกำหนดเลขใบสำคัญอัตโนมัติได้    ผู้ใช้งานจะต้องดำเนิการเองทันที ..."_s,
    u"Cannot automatic register bill...   Please do it again Later..."_s, {}};
const Tr billDeleted {u"ลบข้อมูลแล้ว..."_s, u"Deleted..."_s, {}};
const Tr deleteBillFailed {u"ไม่สามารถดำเนินการได้ขณะนี้..."_s, u"Cannot process now ..."_s, {}};
// The second slot reads "Not use CashDrawer".
const Tr noDrawer {u"ไม่ใช้ลิ้นชักเก็บเงิน"_s, u"Not use CashDrawer"_s, u"ໄມ່ໃຊ້ CashDrawer"_s};
// Its second slot says the currency cannot be taken until an exchange rate is set for it.
const Tr rateMissing {u"ยังไม่ได้กำหนดอัตราแลกเปลี่ยนของสกุลเงินนี้ (เมนูอัตราแลกเปลี่ยน) จึงรับเงินสกุลนี้ไม่ได้"_s,
    u"No exchange rate is set for this currency (see the exchange rates), so it cannot be taken."_s,
    u"ຍັງບໍ່ໄດ້ກຳນົດອັດຕາແລກປ່ຽນຂອງສະກຸນເງິນນີ້ (ເມນູອັດຕາແລກປ່ຽນ) ຈຶ່ງຮັບເງິນສະກຸນນີ້ບໍ່ໄດ້"_s};
// With openNumber "B001" and heldNumber "B002" the second slot reads "Hold bill B001 and continue
// bill B002?"; both numbers are put in unchanged, in that order, in all three strings.
Tr swapHeldQuestion(const QString& openNumber, const QString& heldNumber)
{
    return Tr {u"พักบิล "_s + openNumber + u" ไว้ แล้วต่อบิล "_s + heldNumber + u" หรือไม่"_s,
        u"Hold bill "_s + openNumber + u" and continue bill "_s + heldNumber + u"?"_s,
        u"ພັກບິນ "_s + openNumber + u" ໄວ້ ແລ້ວສືບຕໍ່ບິນ "_s + heldNumber + u" ບໍ່"_s};
}

// Its second slot says the held bill is no longer stored.
const Tr heldBillGone {
    u"ไม่พบบิลที่พักไว้ในฐานข้อมูลแล้ว"_s, u"The held bill is no longer stored."_s, u"ບໍ່ພົບບິນທີ່ພັກໄວ້ໃນຖານຂໍ້ມູນແລ້ວ"_s};

}  // namespace korvel::pos_quick_texts
