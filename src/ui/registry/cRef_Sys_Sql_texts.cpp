// The texts of the system-settings screen. Lao screens show its English
// captions, but for the title, the two language groups and "Temp Order", and
// its English messages. The stock-source and skin groups keep their design
// captions in every language.
#include "ui/registry/settings_form.h"
#include "ui/registry/settings_texts.h"

using namespace Qt::StringLiterals;

namespace korvel::settings_texts {
namespace {

// Gives a Tr whose Lao slot repeats the English text, so most entries and every message below show
// English on Lao screens; entries written as full triples, such as the title and the two language
// groups, keep their own Lao text.
Tr english(const QString& th, const QString& en)
{
    return {th, en, en};
}

}  // namespace

// Pairs widget object names with their Thai, English and Lao captions; radio choices are keyed by
// the group name plus "_" and the choice's number counted from 0, the same form the two loops
// below build.
const QList<Caption>& systemCaptions()
{
    // A lambda builds the list on the first call only, since the loops need a mutable list; C++
    // makes this one-time initialisation thread-safe, and every call returns the same list.
    static const QList<Caption> captions = [] {
        QList<Caption> table = {
            {u"TRef_Sys_Sql"_s, {u" ข้อมูลอ้างอิงตั้งค่าระบบ"_s, u" Setup Korvel "_s, u"ຕິ້ງຄ່າການທຳງານ Korvel "_s}},
            {u"LabelPrefix1"_s, english(u"ขายโดยใบส่งของ"_s, u"Delivery no vat"_s)},
            {u"LabelPrefix2"_s, english(u"ขายโดยใบกำกับภาษี"_s, u"Delivery vat"_s)},
            {u"LabelPrefix3"_s, english(u"ซื้อโดยใบส่งของ"_s, u"Order no vat"_s)},
            {u"LabelPrefix4"_s, english(u"ซื้อโดยใบกำกับภาษี"_s, u"Order vat"_s)},
            {u"LabelPrefix5"_s, {u"ใบสั่งซื้อ"_s, u"Temp Orde"_s, u"Temp Order"_s}},
            {u"LabelPrefix7"_s, english(u"ใบเสนอราคา"_s, u"Quotation"_s)},

            {u"RadioGroupHaveVat"_s, english(u"  ระบบภาษี    "_s, u" System TAX "_s)},
            {u"RadioGroupHaveVat_0"_s, english(u"เหมาจ่าย"_s, u"No Vat"_s)},
            {u"RadioGroupHaveVat_1"_s, english(u"มูลค่าเพิ่ม"_s, u"Vat"_s)},

            {u"RadioGroupTypeVat"_s, english(u"  รูปแบบภาษี  "_s, u" Type of TAX "_s)},
            {u"RadioGroupTypeVat_0"_s, english(u"ไม่รวม (EXT VAT)"_s, u"Exclude Vat"_s)},
            {u"RadioGroupTypeVat_1"_s, english(u"รวมแล้ว (INC VAT)"_s, u"Include Vat"_s)},

            {u"RadioGroupLangque"_s,
                {u"  ระบบภาษาหน้าจอ  / Screen Langquage "_s, u" Screen Langquage / ระบบภาษาหน้าจอ "_s,
                    u" Screen Langquage / ແສດງພາສາຫນ້າຈອ "_s}},
            {u"RadioGroupLangque_0"_s, sameInAll(u"ไทย"_s)},
            {u"RadioGroupLangque_1"_s, sameInAll(u"English"_s)},
            {u"RadioGroupLangque_2"_s, sameInAll(u"ລາວ"_s)},

            {u"RadioGroupLangBill"_s,
                {u"  ระบบภาษา บิล/ใบสำคัญ Bill Langquage "_s, u"Bill Langquage  ระบบภาษาบน บิล/ใบสำคัญ   "_s,
                    u"Bill Langquage  ແສດງພາສາບນບຶລ"_s}},
            {u"RadioGroupLangBill_0"_s, sameInAll(u"ไทย"_s)},
            {u"RadioGroupLangBill_1"_s, sameInAll(u"English"_s)},
            {u"RadioGroupLangBill_2"_s, sameInAll(u"ລາວ"_s)},

            {u"RadioGroupFgStock"_s, sameInAll(u"  เบิก STOCK สินค้าจาก    "_s)},
            {u"RadioGroupFgStock_0"_s, sameInAll(u"ส่วนกลาง"_s)},
            {u"RadioGroupFgStock_1"_s, sameInAll(u"เฉพาะแต่ละสาขา"_s)},

            {u"RadioGroupComPort"_s, english(u"  ลิ้นชักเก็บเงินต่อที่ ComPort 1-8   "_s, u" Choose cash Drawer port 1-8"_s)},
            {u"LabelComPortNote"_s, english(u"0 ไม่ต่อลิ้นชักเก็บเงิน"_s, u"0 = Not use Cashdrawer"_s)},

            {u"RadioGroupPosChkStk"_s,
                english(u"ระบบ POS ตรวจจำนวนสินค้าก่อน หรือ ไม่  "_s, u" P.O.S Check Qty Before sale "_s)},
            {u"RadioGroupPosChkStk_0"_s, english(u"ไม่นับ"_s, u"No"_s)},
            {u"RadioGroupPosChkStk_1"_s, english(u"ตรวจนับ"_s, u"Yes"_s)},

            {u"RadioGroupSkinBusiness"_s, sameInAll(u"  SKIN (User Interface)"_s)},

            {u"RadioGroupPosPass"_s,
                english(u"  การกำหนดพนักงานระบบ  P.O.S   "_s, u" Choose sale for new bill <P.O.S> "_s)},
            {u"RadioGroupPosPass_0"_s, english(u"ครั้งเดียว"_s, u"One Time"_s)},
            {u"RadioGroupPosPass_1"_s, english(u"ทุกครั้งที่เปิดบิล"_s, u"Every Time"_s)},

            {u"RadioGroupAutoMix"_s, english(u"  การขายแบบมีโปรโมชั่น    "_s, u" Promotion "_s)},
            {u"RadioGroupAutoMix_0"_s, english(u"ปิด"_s, u"Close"_s)},
            {u"RadioGroupAutoMix_1"_s, english(u"เปิด"_s, u"Open"_s)},

            {u"RadioGroupTouch"_s, english(u"ใช้ระบบสัมผัส หรือ ไม่  "_s, u" Touch Screen "_s)},
            {u"RadioGroupTouch_0"_s, english(u"ไม่ใช้"_s, u"No"_s)},
            {u"RadioGroupTouch_1"_s, english(u"ใช้"_s, u"Yes"_s)},

            {u"RadioGroupSkinRent"_s, english(u"  ระบบนำทางอัตโนมัติ "_s, u" Auto Pilot "_s)},
            {u"RadioGroupSkinRent_0"_s, english(u"ไม่"_s, u"No"_s)},
            {u"RadioGroupSkinRent_1"_s, english(u"นำทางอัตโนมัติ"_s, u"Auto"_s)},
        };
        // The drawer ports and the skins are numbers in every language; the
        // skins are stored from "0" and offered from "1".
        for (int port = 0; port <= 8; ++port)
            table.append({u"RadioGroupComPort_"_s + QString::number(port), sameInAll(QString::number(port))});
        // Five skin keys, _0 to _4, take captions "1" to "5": RadioGroupSkinBusiness_2 shows "3".
        // The port loop above gives nine keys, _0 to _8, each showing its own number.
        for (int skin = 0; skin < 5; ++skin)
            table.append({u"RadioGroupSkinBusiness_"_s + QString::number(skin), sameInAll(QString::number(skin + 1))});
        // The shared edit-command captions come last, after the generated rows, with
        // LaoCaptions::English as their Lao choice.
        table += editCommandCaptions(LaoCaptions::English);
        return table;
    }();
    return captions;
}

// Maps a prefix field index to its number pattern: index 0 gives "-1-000001" and index 5, the
// last, gives "-7-000001", following the prefix labels, which skip 6. Any other index, negatives
// included, gives an empty string, because QList::value returns a default value out of range.
QString numberPattern(int field)
{
    static const QStringList patterns = {
        u"-1-000001"_s, u"-2-000001"_s, u"-3-000001"_s, u"-4-000001"_s, u"-5-000001"_s, u"-7-000001"_s};
    return patterns.value(field);
}

// Each message function below builds a new Tr through english() on every call, so its Lao text is
// the English one.
Tr systemNoStockCheck()
{
    return english(
        u"เลือกไม่ตรวจนับสินค้าก่อนการขาย เฉพาะระบบ ( P.O.S เท่านั้น )  จะไม่ตรวจว่ามีจำนวนจริงใน Stock หรือไม่ ถ้าจะเลือกใช้งานต้องแน่ใจว่ามีสินค้าอยู่จริง..."_s,
        u"P.O.S.... If choose no check stock before sale ...  << System do not check stock >>"_s);
}

Tr systemBadPrefix()
{
    // The English text spells out the accepted characters: letters, digits and signs, with no
    // blanks. By contrast, systemBadOtherPrefix allows its two fields to be empty or shorter.
    return english(u"ข้อมูลหมวดนำหน้าไม่ครบ 4 หลัก"_s,
        u"A prefix must be exactly 4 characters: English letters, digits or signs, without blanks"_s);
}

Tr systemBadOtherPrefix()
{
    return english(u"หมวดนำหน้าใบสั่งซื้อและใบเสนอราคา ว่างได้ หรือมีได้ไม่เกิน 4 ตัว เป็นอักษรอังกฤษ ตัวเลข หรือเครื่องหมาย ไม่มีช่องว่าง"_s,
        u"The purchase order and quotation prefixes may be empty or up to 4 English letters, digits or signs, without blanks"_s);
}

Tr systemSaveFailed()
{
    return english(u"ไม่สามารถบันทึกข้อมูลได้  ต้องดำเนินการใหม่อีกครั้ง..."_s, u"Cannot save the settings. Please try again..."_s);
}

// The Thai text gives the full menu path for setting the document counters, and the English text
// names the menu in short.
Tr systemCountersReminder()
{
    return english(u"มีการเปลี่ยนหมวด ต้องกำหนดเลขที่ใบสำคัญใหม่ที่ เมนู / เริ่ม-เลิก/กำหนดเลขที่ใบสำคัญ / ปรับปัจจุบัน ... "_s,
        u"Goto Menu Fix Bill No. and process it... "_s);
}

// The doubled newline puts a blank line between the notice and the yes-or-no question.
Tr systemSaveAndClose()
{
    return english(u"โปรแกรมนี้จะปิดตัวเองทันที เมื่อเปิดขึ้นมาใหม่ ค่าที่ตั้งไว้จึงจะมีผล \n\nบันทึกและปิดโปรแกรม หรือไม่ ?"_s,
        u"Program will close now. After open!  new configuration will effict. \n\nSave and close the program?"_s);
}

Tr systemNoSettingsRow()
{
    // Names the table, velmsys, in both languages, so the missing row can be looked for directly.
    return english(u"ไม่พบข้อมูลการตั้งค่าระบบในฐานข้อมูล (ตาราง velmsys) จึงบันทึกไม่ได้ ..."_s,
        u"The database has no settings row (table velmsys): nothing can be saved..."_s);
}

}  // namespace korvel::settings_texts
