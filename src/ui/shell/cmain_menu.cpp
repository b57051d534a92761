/*
 * The main menu as one table of MenuEntry values, in display order, built once and shared. Each
 * entry gives its kind, a component name used as its key, its parent's name (empty for the menu
 * bar), a design caption and optional Thai, English and Lao texts. Parents always come before
 * their children, because the window looks each parent up as it builds the menu. The small helpers
 * below fill in the kind and the hidden flag, so each row of the table states only a name, a
 * parent and captions.
 */
#include "ui/shell/cmain_menu.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

using K = MenuEntry::Kind;

// The braces follow MenuEntry's member order: kind, name, parent, design, texts, hidden. Texts
// default to an empty Tr, whose null members make the window keep the design caption in every
// language.
MenuEntry submenu(const QString& name, const QString& parent, const QString& design, Tr texts = {})
{
    return {K::Submenu, name, parent, design, std::move(texts), false};
}

MenuEntry command(const QString& name, const QString& parent, const QString& design, Tr texts = {})
{
    return {K::Command, name, parent, design, std::move(texts), false};
}

// The window shows a heading bold and disabled, as a section label inside its parent menu.
MenuEntry heading(const QString& name, const QString& parent, const QString& design, Tr texts = {})
{
    return {K::Heading, name, parent, design, std::move(texts), false};
}

// Takes the entry by value and returns it with hidden set. The window still creates and registers
// the entry, so code can find it by name even though it is not shown.
MenuEntry hidden(MenuEntry entry)
{
    entry.hidden = true;
    return entry;
}

// A separator has no name and no captions. The window adds it only under a parent menu and does
// not register it as a command.
MenuEntry separator(const QString& parent)
{
    return {K::Separator, QString(), parent, QString(), {}, false};
}

}  // namespace

// The function-local static is built on the first call, and C++ makes that initialisation happen
// once even across threads. Every later call returns the same list.
const QList<MenuEntry>& mainMenuEntries()
{
    // A braced empty parent puts an entry on the menu bar. A {} in a text slot, as in the login
    // command's Lao text or Help's English and Lao texts, keeps the design caption in that
    // language. Names must be unique, because the window's hashes are keyed by name and a repeated
    // name would replace the earlier action. That is why the two cash-drawer commands in different
    // menus have different names. mmEXIT is acted on directly by the window's runCommand.
    static const QList<MenuEntry> entries = {
        submenu(u"mmlogin"_s, {}, u"เริ่ม - เลิก"_s, {u"เริ่ม-เลิก"_s, u"Start - End"_s, u"ເລິ່ມ-ເລິກ"_s}),
        command(u"mmlogin1"_s, u"mmlogin"_s, u"Login / Logout"_s, {u"Login / Logout"_s, u"Login / Logout"_s, {}}),
        command(u"mmCheck_Head"_s, u"mmlogin"_s, u"กำหนดเลขใบสำคัญ (Fix Head Bill)"_s,
            {u"กำหนดเลขใบสำคัญ (Fix Head Bill)"_s, u"Fix Head Bill"_s, u"ກຳຫນົດເລກໃບສຳຄັນ"_s}),
        hidden(command(u"mmchoose_database"_s, u"mmlogin"_s, u"เลือกฐานข้อมูล"_s)),
        hidden(command(u"mmlan"_s, u"mmlogin"_s, u"ตั้งค่าเครือข่าย"_s)),
        hidden(command(u"mmcut"_s, u"mmlogin"_s, u"ลดขนาดข้อมูล"_s)),
        separator(u"mmlogin"_s),
        command(u"mmEXIT"_s, u"mmlogin"_s, u"เ&ลิกการทำงาน ( EXIT )"_s,
            {u"เ&ลิกการทำงาน ( EXIT )"_s, u"Exit"_s, u"ເລິກການທຳງານ(EXIT)"_s}),

        submenu(u"mmpos"_s, {}, u"ระบบหน้าร้าน P.O.S"_s, {u"ระบบหน้าร้าน P.O.S"_s, u"P.O.S"_s, u"ຂາຍຫນ້າຮ້ານ P.O.S"_s}),
        command(u"mmpos_quick"_s, u"mmpos"_s, u"POS แบบง่าย"_s, {u"P.O.S ง่าย"_s, u"P.O.S quick"_s, u"P.O.S"_s}),
        hidden(command(u"mmpos_sql"_s, u"mmpos"_s, u"POS แบบละเอียด"_s)),
        command(u"mmcashdrawer"_s, u"mmpos"_s, u"เปิดลิ้นชักเก็บเงิน"_s,
            {u"เปิดลิ้นชักเก็บเงิน"_s, u"Open Cashdrawer"_s, u"ເປີດລີ້ນຊັກເກັບເງຶນ"_s}),

        submenu(u"mmback"_s, {}, u"หลังร้าน"_s, {u"หลังร้าน"_s, u"Back Office"_s, u"ຫລັງຮ້ານ Back Office"_s}),
        command(u"mminstock"_s, u"mmback"_s, u"รับสินค้าเข้า Stock"_s,
            {u"รับสินค้าเข้า Stock"_s, u"In - Buy"_s, u"ນຳສິນຄ້າເຂ້າສະຕ່ອກ"_s}),
        command(u"mmoutstock"_s, u"mmback"_s, u"ขายสินค้า"_s, {u"ขายสินค้า"_s, u"Out - Sell"_s, u"ຂາຍສິນຄ້າ"_s}),
        command(u"mmcash"_s, u"mmback"_s, u"เปิดลิ้นชักเก็บเงิน"_s,
            {u"เปิดลิ้นชักเก็บเงิน"_s, u"Open CashDrawer"_s, u"ເປີດລີ້ນຊັກເກັບເງຶນ"_s}),
        hidden(command(u"mmcredit_note"_s, u"mmback"_s, u"ใบลดหนี้"_s)),
        hidden(command(u"mmorder"_s, u"mmback"_s, u"ใบสั่งซื้อ"_s)),
        hidden(command(u"mmquotation"_s, u"mmback"_s, u"ใบเสนอราคา"_s)),
        hidden(command(u"mmpbill"_s, u"mmback"_s, u"ใบวางบิล"_s)),
        hidden(command(u"mmrbill"_s, u"mmback"_s, u"ใบรับวางบิล"_s)),
        hidden(command(u"mmin_from_order"_s, u"mmback"_s, u"รับสินค้าจากใบสั่งซื้อ"_s)),

        submenu(u"mmref"_s, {}, u"อ้างอิง"_s, {u"อ้างอิง"_s, u"Reference"_s, u"ອ້າງອິງ"_s}),
        command(u"mmref_product"_s, u"mmref"_s, u"ทะเบียนสินค้า  /  Lot No. - S/N"_s,
            {u"ทะเบียนสินค้า  /  Lot No. - S/N"_s, u"Product Lot No. - S/N"_s, u"ທະບຽນສິນຄ້າ Lot No. - S/N"_s}),
        hidden(command(u"mmref_how"_s, u"mmref"_s, u"วิธีใช้สินค้า"_s)),
        command(u"mmproduct_group"_s, u"mmref"_s, u"กำหนดสินค้าจัดเป็นชุด"_s,
            {u"กำหนดสินค้าจัดเป็นชุด"_s, u"Product Sets"_s, u"ກຳຫນົດສິນຄ້າຈັດເປັນຊຸດ"_s}),
        command(u"mmref_customer"_s, u"mmref"_s, u"ทะเบียนลูกค้า - สมาชิก  (Customer)"_s,
            {u"ทะเบียนลูกค้า - สมาชิก  (Customer)"_s, u"Customer"_s, u"ທະບຽນລູກຄ້າ"_s}),
        command(u"mmref_supply"_s, u"mmref"_s, u"ทะเบียนผู้ขาย  (Supplyer)"_s,
            {u"ทะเบียนผู้ขาย  (Supplyer)"_s, u"Vendor"_s, u"ທະບຽນຜູ້ຂາຍ"_s}),
        command(u"mmref_sale"_s, u"mmref"_s, u"ทะเบียนพนักงาน (Sales)"_s,
            {u"ทะเบียนพนักงาน (Sales)"_s, u"Sale/Officer"_s, u"ທະບຽນພະນັກງານ"_s}),
        command(
            u"mmref_scale"_s, u"mmref"_s, u"ระดับราคาสินค้า"_s, {u"ระดับราคาสินค้า"_s, u"Scale Price"_s, u"ລະດັບລາຄາສິນຄ້າ"_s}),
        hidden(command(u"mmref_scale_mix"_s, u"mmref"_s, u"ราคาโปรโมชั่นคละสินค้า"_s)),
        command(
            u"mmref_short"_s, u"mmref"_s, u"กำหนดปุ่มขายด่วน"_s, {u"กำหนดปุ่มขายด่วน"_s, u"Hot Sell"_s, u"ກຳຫນົດປຸ່ມຂາຍດ່ວນ"_s}),
        command(u"mmref_print"_s, u"mmref"_s, u"ตั้งค่าการพิมพ์"_s, {u"ตั้งค่าการพิมพ์"_s, u"Set Printing"_s, u"ຕັ້ງຄ່າການພຶມ"_s}),
        command(u"mmref_exc_mon"_s, u"mmref"_s, u"กำหนดอัตราแลกเปลี่ยนเงิน"_s,
            {u"กำหนดอัตราแลกเปลี่ยนเงิน"_s, u"Set Exchance Money"_s, u"ຕັ້ງຄ່າການແລກເງິນ"_s}),
        command(u"mmref_office"_s, u"mmref"_s, u"ข้อมูลสถานประกอบการ"_s,
            {u"ข้อมูลสถานประกอบการ"_s, u"Business Details"_s, u"ຂໍ້ມູນສະຖານປະກອບການ"_s}),
        command(u"mmref_sys"_s, u"mmref"_s, u"ตั้งค่าระบบการทำงาน / Setup"_s,
            {u"ตั้งค่าระบบการทำงาน / Setup"_s, u"System SETUP"_s, u"ຕັ້ງຄ່າລະບົບການທຳງານ SETUP"_s}),

        submenu(u"mmreport"_s, {}, u"รายงาน"_s, {u"รายงาน"_s, u"Report"_s, u"ລາຍງານ"_s}),
        heading(u"mmrep_m_product"_s, u"mmreport"_s, u"------  สินค้า"_s,
            {u"------  สินค้า"_s, u"-----PRODUCT"_s, u"-----ຫມວດສິນຄ້າ"_s}),
        submenu(u"mmrep_product"_s, u"mmreport"_s, u"สินค้า"_s, {u"สินค้า"_s, u"Product"_s, u"ສິມຄ້າ"_s}),
        command(u"mmrep_pro"_s, u"mmrep_product"_s, u"ทะเบียนสินค้า"_s, {u"ทะเบียนสินค้า"_s, u"Product"_s, u"ສິມຄ້າ"_s}),
        command(u"mmrep_best_buy"_s, u"mmrep_product"_s, u"สินค้าที่ซื้อมาก"_s, {u"สินค้าที่ซื้อมาก"_s, u"Best Buy"_s, u"ຊື້ຫລາຍ"_s}),
        command(u"mmrep_best_sale"_s, u"mmrep_product"_s, u"สินค้าที่ขายดี"_s, {u"สินค้าที่ขายดี"_s, u"Best Sell"_s, u"ຂາຍດີ"_s}),
        command(u"mmrep_point"_s, u"mmrep_product"_s, u"สินค้าที่ถึงจุดต้องสั่งซื้อ"_s,
            {u"สินค้าที่ถึงจุดต้องสั่งซื้อ"_s, u"Product Low limit"_s, u"Product Low limit"_s}),
        command(u"mmrep_expire"_s, u"mmrep_product"_s, u"สินค้าที่หมดอายุ"_s,
            {u"สินค้าที่หมดอายุ"_s, u"Expire Product"_s, u"ສິນຄ້າຫມົດອາຍູ"_s}),
        heading(u"mmrep_m_bs"_s, u"mmreport"_s, u"------  ซื้อ - ขาย"_s,
            {u"------  ซื้อ - ขาย"_s, u"-----BUY - SELL"_s, u"----------ຫມວດ ຊື້ - ຂາຍ"_s}),
        submenu(u"mmrep_buy"_s, u"mmreport"_s, u"ซื้อ"_s, {u"ซื้อ"_s, u"BUY"_s, u"ຊື້"_s}),
        command(u"mmrep_in_stock_sn"_s, u"mmrep_buy"_s, u"รายการซื้อ / S/N"_s,
            {u"รายการซื้อ / S/N"_s, u"IN STOCK By S/N"_s, u"ຊື້ By S/N"_s}),
        submenu(u"mmrep_sale"_s, u"mmreport"_s, u"ขาย"_s, {u"ขาย"_s, u"SELL"_s, u"ຂາຍ"_s}),
        command(u"mmrep_out_stock_sn"_s, u"mmrep_sale"_s, u"รายการขาย / S/N"_s,
            {u"รายการขาย / S/N"_s, u"OUT STOCK By S/N"_s, u"ຂາຍ By S/N"_s}),
        command(u"mmrep_out_stock_date"_s, u"mmrep_sale"_s, u"รายงานการขาย กำหนดตามวันที่ / เวลา / พนักงานขาย - ลูกค้า"_s,
            {u"รายงานการขาย กำหนดตามวันที่ / เวลา / พนักงานขาย - ลูกค้า"_s, u"Out Stock by (Date Time and Sale)"_s,
                u"ຂາຍ By Date Time and Sale"_s}),
        heading(u"mmrep_m_table"_s, u"mmreport"_s, u"------  ทะเบียน"_s,
            {u"------  ทะเบียน"_s, u"----Org Ref."_s, u"----ຫມວດທະບຽນ"_s}),
        command(u"mmrep_cust"_s, u"mmreport"_s, u"ลูกค้า - สมาชิก"_s,
            {u"ลูกค้า - สมาชิก"_s, u"Rep. Customer Register"_s, u"ລຼກຄ້າ / ສະມາຊິກ"_s}),
        command(u"mmrep_supply"_s, u"mmreport"_s, u"ผู้ขาย"_s, {u"ผู้ขาย"_s, u"Rep. Supply Register"_s, u"ຜຼ້ຂາຍ"_s}),
        submenu(
            u"mmrep_sale_person"_s, u"mmreport"_s, u"พนักงานขาย"_s, {u"พนักงานขาย"_s, u"Rep. Sale"_s, u"ພະນັກງານຂາຍ"_s}),
        command(u"mmrep_sale_per"_s, u"mmrep_sale_person"_s, u"ทะเบียนพนักงาน"_s,
            {u"ทะเบียนพนักงาน"_s, u"Rep. Sale Register"_s, u"ພະນັກງານຂາຍ"_s}),
        heading(u"mmrep_m_in_out"_s, u"mmreport"_s, u"------  รายรับ - รายจ่าย"_s,
            {u"------  รายรับ - รายจ่าย"_s, u"----INCOME"_s, u"----ຫມວດລາຍໄດ້ - ຄ່າໃຊ້ຈ່າຍ"_s}),
        command(u"mmrep_in_out"_s, u"mmreport"_s, u"รายรับ - รายจ่าย"_s,
            {u"รายรับ - รายจ่าย"_s, u"IN - OUT"_s, u"ລາຍໄດ້ - ຄ່າໃຊ້ຈ່າຍ"_s}),
        // The analysis section is never shown.
        hidden(heading(u"mmrep_m_ana"_s, u"mmreport"_s, u"------  วิเคราะห์"_s)),
        hidden(command(u"mmrep_stockcard"_s, u"mmreport"_s, u"วิเคราะห์สินค้าและวัตถุดิบคงเหลือ (Stock Card)"_s)),
        hidden(command(u"mmrep_profit"_s, u"mmreport"_s, u" รายงานกำไร-ขาดทุนเบื้องต้น ( ยอดก่อน Vat )"_s)),
        hidden(command(u"mmrep_ana_in"_s, u"mmreport"_s, u"วิเคราะห์การซื้อ"_s)),
        hidden(command(u"mmrep_ana_out"_s, u"mmreport"_s, u"วิเคราะห์การขาย"_s)),
        hidden(command(u"mmrep_ana_name"_s, u"mmreport"_s, u"วิเคราะห์ตามสินค้า"_s)),
        hidden(command(u"mmrep_ana_cust"_s, u"mmreport"_s, u"วิเคราะห์ตามลูกค้า"_s)),
        hidden(command(u"mmrep_ana_group_supply"_s, u"mmreport"_s, u"วิเคราะห์ตามกลุ่มผู้ขาย"_s)),
        hidden(command(u"mmrep_ana_group"_s, u"mmreport"_s, u"วิเคราะห์ตามกลุ่มสินค้า"_s)),

        hidden(submenu(u"mmtools"_s, {}, u"เครื่องมือ"_s)),
        hidden(command(u"mmsearch"_s, u"mmtools"_s, u"ค้นหาสินค้า"_s)),
        hidden(command(u"mmprint_barcode"_s, u"mmtools"_s, u"พิมพ์บาร์โค้ด"_s)),
        hidden(command(u"mmprint_cheque"_s, u"mmtools"_s, u"พิมพ์เช็ค"_s)),

        hidden(submenu(u"mmexport"_s, {}, u"ส่งออกข้อมูล"_s)),
        hidden(command(u"mmt_product_count"_s, u"mmexport"_s, u"ส่งยอดสินค้าคงเหลือ"_s)),
        hidden(command(u"mmt_buy_sale"_s, u"mmexport"_s, u"ส่งรายการซื้อ - ขาย"_s)),
        hidden(command(u"mmr_product_import"_s, u"mmexport"_s, u"รับข้อมูลสินค้า"_s)),
        hidden(command(u"mmr_product_ref"_s, u"mmexport"_s, u"รับทะเบียนสินค้า"_s)),

        submenu(u"mmabout"_s, {}, u"Help"_s, {u"Help"_s, {}, {}}),
        command(u"mmabout_about"_s, u"mmabout"_s, u"About ME"_s, {u"About ME"_s, {}, {}}),
    };
    // The reference is to the static list, so it stays valid for the whole run.
    return entries;
}

}  // namespace korvel
