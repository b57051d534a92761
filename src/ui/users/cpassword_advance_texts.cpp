// Texts of the login window: captions by control, the flag boxes and the messages.
// Thai texts stay in Thai and Lao; English replaces them when the screens speak English.
#include "ui/users/cpassword_advance_texts.h"

using namespace Qt::StringLiterals;

namespace korvel {

// Builds the caption list only once, on the first call, as a function-local static, so every
// caller shares one list and the reference stays valid for the rest of the program. The first
// string of each pair is the object name a control is found by, and the first entry is keyed by
// the window's own class name, Tpassword_advance.
const QList<Caption>& passwordAdvanceCaptions()
{
    // Label5 and Label6 of the login panel and Label9 and Label10 of the account panel carry the
    // same English captions through sameInAll. The staff picker's entries, RadioGroup1 to
    // Button11, give only their first text and leave the other two empty.
    static const QList<Caption> captions = {
        {u"Tpassword_advance"_s, sameInAll(u"Login -- Logout"_s)},
        {u"Label5"_s, sameInAll(u"User Name"_s)},
        {u"Label6"_s, sameInAll(u"Password"_s)},
        {u"Button1"_s, sameInAll(u"Login"_s)},
        {u"Button2"_s, Tr {u"เข้าที่ทำงาน"_s, u"GO"_s, {}}},
        {u"Button3"_s, sameInAll(u"Logout"_s)},
        {u"Label7"_s, Tr {u"รหัสพนักงาน"_s, u"Sales No."_s, {}}},
        {u"Label8"_s, Tr {u"ชื่อพนักงาน"_s, u"Sales name"_s, {}}},
        {u"Label9"_s, sameInAll(u"User Name"_s)},
        {u"Label10"_s, sameInAll(u"Password"_s)},
        {u"Label11"_s, Tr {u"Password อีกครั้ง"_s, u"Password (again)"_s, {}}},
        {u"Label12"_s, Tr {u"ระดับผู้ใช้"_s, u"User type"_s, {}}},
        {u"GroupBox1"_s, Tr {u"กำหนดสิทธิ์"_s, u"Grant"_s, {}}},
        {u"Button4"_s, Tr {u"เพิ่ม"_s, u"&Add"_s, {}}},
        {u"Button5"_s, Tr {u"แก้ไข"_s, u"&Edit"_s, {}}},
        {u"Button6"_s, Tr {u"บันทึก"_s, u"&Save"_s, {}}},
        {u"Button7"_s, Tr {u"ยกเลิก"_s, u"&Cancel"_s, {}}},
        {u"Button8"_s, Tr {u"ลบ"_s, u"&Delete"_s, {}}},
        {u"Button9"_s, Tr {u"พิมพ์"_s, u"&Print"_s, {}}},
        {u"Button10"_s, Tr {u"ค้นหา"_s, u"Search"_s, {}}},
        {u"RadioGroup1"_s, Tr {u" ค้นหาโดย "_s, {}, {}}},
        {u"RadioButton1"_s, Tr {u"รหัส"_s, {}, {}}},
        {u"RadioButton2"_s, Tr {u"ชื่อ"_s, {}, {}}},
        {u"Button11"_s, Tr {u"กลับ"_s, {}, {}}},
    };
    return captions;
}

// flag must lie from 1 to kFlagCount, because it becomes an index by subtracting one: flag 1 reads
// the first entry (ac1) and flag 30 the thirtieth (ac30). The array is built once, on the first
// call, and returned by reference.
const Tr& flagCaption(int flag)
{
    static const std::array<Tr, kFlagCount> captions = {{
        Tr {u"กำหนดเลขใบสำคัญ"_s, u"Bill"_s, {}},                           // ac1
        Tr {u"เลือกฐานข้อมูล"_s, u"Choose Database"_s, {}},                   // ac2
        Tr {u"EXPORT ข้อมูลไป สนง.ใหญ่"_s, u"Export data"_s, {}},             // ac3
        Tr {u"ลดขนาดข้อมูล"_s, u"Cut Database"_s, {}},                       // ac4
        Tr {u"ค้นหาสินค้า"_s, u"Search"_s, {}},                               // ac5
        Tr {u"ซื้อ / รับสินค้าเข้า"_s, u"In Stock <Buy>"_s, {}},                 // ac6
        Tr {u"เปิดลิ้นชักเก็บเงิน"_s, u"Cash Drawer"_s, {}},                     // ac7
        Tr {u"ขาย - จำหน่าย"_s, u"Out Stock <Sale>"_s, {}},                 // ac8
        Tr {u"แก้ไขการ ขาย - จำหน่าย"_s, u"Edit Sale"_s, {}},                // ac9
        Tr {u"ใบลดหนี้"_s, u"Credit Note"_s, {}},                            // ac10
        Tr {u"ใบสั่งซื้อ"_s, u"Purchase Order"_s, {}},                         // ac11
        Tr {u"ใบเสนอราคา"_s, u"Quotation"_s, {}},                          // ac12
        Tr {u"ใบวางบิล"_s, u"Billing Note"_s, {}},                          // ac13
        Tr {u"ใบรับวางบิล"_s, u"Planing Bill"_s, {}},                        // ac14
        Tr {u"ขาย - จำหน่ายหน้าร้าน POS"_s, u"P.O.S"_s, {}},                  // ac15
        Tr {u"ทะเบียนสินค้า/จัดชุด"_s, u"Product"_s, {}},                       // ac16
        Tr {u"ทะเบียนลูกค้า (Customer)"_s, u"Customer"_s, {}},                // ac17
        Tr {u"ทะเบียนผู้ขาย  (Supplyer)"_s, u"Supplier"_s, {}},               // ac18
        Tr {u"ทะเบียนพนักงาน"_s, u"Sales"_s, {}},                            // ac19
        Tr {u"ระดับราคาสินค้า"_s, u"Level Price"_s, {}},                      // ac20
        Tr {u"กำหนดปุ่มขายด่วน"_s, u"Hot Sale"_s, {}},                        // ac21
        Tr {u"ตั้งค่าการพิมพ์"_s, u"Set Printing"_s, {}},                       // ac22
        Tr {u"ข้อมูลสถานประกอบการ"_s, u"Set Office"_s, {}},                  // ac23
        Tr {u"ตั้งค่าระบบการทำงาน"_s, u"Set System"_s, {}},                   // ac24
        Tr {u"รายงานสินค้า"_s, u"Report Product"_s, {}},                     // ac25
        Tr {u"รายงาน ซื้อ - ขาย"_s, u"Report Buy-Sale"_s, {}},               // ac26
        Tr {u"รายงานทะเบียนลูกค้า ผู้ขาย พนักงาน"_s, u"Report customer"_s, {}},  // ac27
        Tr {u"รายงานรายรับ รายจ่าย"_s, u"Report Debit,Credit"_s, {}},        // ac28
        Tr {u"รายงานวิเคราะห์การขาย"_s, u"Report Analysis"_s, {}},           // ac29
        Tr {u"พิมพ์เช็ค"_s, u"Print Cheque"_s, {}},                           // ac30
    }};
    return captions[static_cast<size_t>(flag - 1)];
}

const PasswordAdvanceTexts& passwordAdvanceTexts()
{
    // An immediately invoked lambda fills the struct field by field and runs only once, when
    // passwordAdvanceTexts is first called; later calls return that same object.
    static const PasswordAdvanceTexts texts = [] {
        PasswordAdvanceTexts t;
        t.adminType = Tr {u"1 ADMIN ผู้ดูแลระบบ "_s, u"Admin (Super user)"_s, {}};
        t.userType = Tr {u"2 USER อื่น ๆ ทั่วไป"_s, u"User (Normal user)"_s, {}};
        t.selectAll = Tr {u"เลือกทั้งหมด"_s, u"Select all"_s, {}};
        t.unselectAll = Tr {u"ไม่เลือกทั้งหมด"_s, u"Un select all"_s, {}};
        // The column headings, greeting, separator and the three pieces of the missing-staff
        // message are plain strings with a single text each, not a set of language variants.
        t.staffCodeColumn = u"รหัส"_s;
        t.staffNameColumn = u"ชื่อ"_s;
        t.greeting = u"Hello "_s;
        t.staffSeparator = u" : "_s;
        t.noStaffBefore = u"ไม่มีพนักงาน "_s;
        t.noStaffAfter = u"  ใน ทะเบียนอ้างอิง พนักงาน... เลือกพนักงานคนอื่น หรือต้องไปเพิ่มข้อมูลก่อน..."_s;
        t.noStaffEnglish = u"Not define user..."_s;
        // Lao screens show the Thai messages.
        t.unknownStaff =
            Tr {u"ไม่มีรหัสนี้ ใน ทะเบียนพนักงาน..."_s, u"Cannot find data..."_s, u"ไม่มีรหัสนี้ ใน ทะเบียนพนักงาน..."_s};
        t.staffHasAccount = Tr {
            u"รหัสพนักงานนี้มีอยู่ใน ทะเบียน Login แล้ว..."_s, u"Duplicate Name..."_s, u"รหัสพนักงานนี้มีอยู่ใน ทะเบียน Login แล้ว..."_s};
        t.passwordsDiffer = Tr {u"รหัสไม่เหมือนกัน ลองอีกครั้ง"_s, u"Password Not Match..."_s, u"รหัสไม่เหมือนกัน ลองอีกครั้ง"_s};
        // onlyAdministrator is made by sameInAll from one Thai text, whereas lastAdministrator
        // below spells out its own English text and repeats the Thai one as its third.
        t.onlyAdministrator = sameInAll(u"ไม่สามารถลบข้อมูลได้...  ผู้ใช้งาน ระดับ Admin (ระดับ 1) มีเพียง USER เดียว ..."_s);
        t.cannotProcess = Tr {u"ไม่สามารถดำเนินการได้..."_s, u"Cannot Process..."_s, u"ไม่สามารถดำเนินการได้..."_s};
        t.deleteQuestion = Tr {u"ต้องการลบข้อมูลนี้ ?"_s, u"Delete ?"_s, {}};
        t.tooLong = Tr {u"ชื่อผู้ใช้ และ รหัสผ่าน ยาวได้ไม่เกิน 16 ตัวอักษร..."_s,
            u"User name and password: 16 characters at most..."_s, u"ชื่อผู้ใช้ และ รหัสผ่าน ยาวได้ไม่เกิน 16 ตัวอักษร..."_s};
        // tooShort is the only message in this file whose third text is neither empty nor a copy
        // of its first.
        t.tooShort = Tr {u"รหัสผ่านต้องยาวอย่างน้อย 4 ตัวอักษร..."_s, u"The password must have at least 4 characters..."_s,
            u"ລະຫັດຜ່ານຕ້ອງຍາວຢ່າງໜ້ອຍ 4 ຕົວອັກສອນ..."_s};
        t.loginNameTaken = Tr {u"ชื่อผู้ใช้นี้มีอยู่ใน ทะเบียน Login แล้ว..."_s, u"User name already in use..."_s,
            u"ชื่อผู้ใช้นี้มีอยู่ใน ทะเบียน Login แล้ว..."_s};
        t.lastAdministrator = Tr {u"ไม่สามารถเปลี่ยนระดับได้...  ผู้ใช้งาน ระดับ Admin (ระดับ 1) มีเพียง USER เดียว ..."_s,
            u"Cannot change the type... this is the only Admin (type 1) user..."_s,
            u"ไม่สามารถเปลี่ยนระดับได้...  ผู้ใช้งาน ระดับ Admin (ระดับ 1) มีเพียง USER เดียว ..."_s};
        return t;
    }();
    return texts;
}

// The message is built on each call because the staff code sits inside the Thai sentence: for
// staffNo "S07" the Thai text is noStaffBefore, then S07, then noStaffAfter. The English text
// noStaffEnglish never contains the code, and the third text repeats the Thai one, as the messages
// above do.
Tr noStaffMessage(const QString& staffNo)
{
    const PasswordAdvanceTexts& t = passwordAdvanceTexts();
    const QString thai = t.noStaffBefore + staffNo + t.noStaffAfter;
    return Tr {thai, t.noStaffEnglish, thai};
}

}  // namespace korvel
