// The captions of the product registry.
#include "ui/app/captions.h"

using namespace Qt::StringLiterals;

namespace korvel {

// Returns the product registry's captions as a list of entries. Each entry pairs a key with its
// captions in three slots: Thai first, English second, and a third language last. The keys are the
// form's own name, "TRef_Part_Sql", and the object names of its buttons, labels and group boxes.
// An "&" marks the letter that becomes the control's keyboard shortcut, as in "&Add" or "บัน&ทึก".
QList<Caption> productCaptions()
{
    // Only the form title fills the third slot. Every other entry leaves it as {}. The leading
    // spaces in some captions, such as the title and "Lot Default", are part of the text.
    // "Label_pro_sprice" and "Label_pro_sp2" to "Label_pro_sp5" carry the same caption, one for
    // each of the five sale prices. The save button's English caption is "&Post", not "Save".
    return {
        {u"TRef_Part_Sql"_s, {u" ทะเบียน สินค้า อะไหล่ และค่าบริการ"_s, u" Reference Product"_s, u" ອ້າງອິງສິນຄ້າ "_s}},
        {u"BitBtnAdd"_s, {u"เ&พิ่ม"_s, u"&Add"_s, {}}},
        {u"BitBtnAddCopy"_s, {u"เพิ่ม Copy ข้อมูล"_s, u"&Add Copy"_s, {}}},
        {u"BitBtnEdit"_s, {u"แ&ก้ไข"_s, u"&Edit"_s, {}}},
        {u"BitBtnDelete"_s, {u"ล&บ"_s, u"&Delete"_s, {}}},
        {u"BitBtnSave"_s, {u"บัน&ทึก"_s, u"&Post"_s, {}}},
        {u"BitBtnCancel"_s, {u"&ยกเลิก"_s, u"&Cancel"_s, {}}},
        {u"BitBtnRefresh"_s, {u"Refresh"_s, u"Refresh"_s, {}}},
        {u"BitBtnSearch"_s, {u"ค้นหา"_s, u"search"_s, {}}},
        {u"BitBtnHow"_s, {u"วิธีใช้งาน"_s, u"How to"_s, {}}},
        {u"BitBtnBarcode"_s, {u"พิมพ์บาร์โค๊ด"_s, u"Print Barcode"_s, {}}},
        {u"BitBtnBarcodeOther"_s, {u"พิมพ์บาร์โค๊ด อื่น ๆ"_s, u"Barcode Other"_s, {}}},
        {u"BitBtnLabel"_s, {u"พิมพ์ฉลากสินค้า (A12)"_s, u"Label (A12)"_s, {}}},
        {u"BitBtnPicture"_s, {u"เพิ่ม / แก้ไขรูปสินค้า"_s, u"Add/Edit Picture"_s, {}}},
        {u"Label_pro_no"_s, {u"รหัสสินค้า ( ไม่เกิน 13 หลัก )"_s, u"Product Id. <Max 13 Digit>"_s, {}}},
        {u"Label_pro_name"_s, {u"ชื่อสินค้า"_s, u"Product Name"_s, {}}},
        {u"Label_pro_unit"_s, {u"หน่วยนับ"_s, u"Unit"_s, {}}},
        {u"Label_pro_group"_s, {u"กลุ่มสินค้า"_s, u"Group"_s, {}}},
        {u"Label_tax_rate"_s, {u"อัตราภาษี %"_s, u"Tax rate"_s, {}}},
        {u"Label_cut_stock"_s, {u"การตัด STOCK"_s, u"Auto Stock"_s, {}}},
        {u"Label_pro_brand"_s, {u"ยี่ห้อ"_s, u"Brand"_s, {}}},
        {u"Label_pro_type"_s, {u"รุ่น"_s, u"Model"_s, {}}},
        {u"Label_pro_search"_s, {u"ใช้งานกับ"_s, u"Use for"_s, {}}},
        {u"Label_inven_no"_s, {u"ที่จัดเก็บ"_s, u"Store"_s, {}}},
        {u"Label_pro_bprice"_s, {u"ราคาซื้อ(สุดท้าย)"_s, u"Purchase Price"_s, {}}},
        {u"Label_pro_sprice"_s, {u"ราคาขาย"_s, u"Sell Price"_s, {}}},
        {u"Label_pro_sp2"_s, {u"ราคาขาย"_s, u"Sell Price"_s, {}}},
        {u"Label_pro_sp3"_s, {u"ราคาขาย"_s, u"Sell Price"_s, {}}},
        {u"Label_pro_sp4"_s, {u"ราคาขาย"_s, u"Sell Price"_s, {}}},
        {u"Label_pro_sp5"_s, {u"ราคาขาย"_s, u"Sell Price"_s, {}}},
        {u"Label_type_price"_s, {u"ราคาสินค้าขึ้นอยู่กับ"_s, u"Pricing"_s, {}}},
        {u"Label_pro_rorder"_s, {u"จำนวนต่ำสุด"_s, u"low limit"_s, {}}},
        {u"Label_pro_total"_s, {u"จำนวนที่นำเข้า (คีย์สด)"_s, u"Import Manually"_s, {}}},
        {u"GroupLotDefault"_s, {u" ค่าปริยายที่เลือกใช้ในการขาย"_s, u"Lot Default"_s, {}}},
        {u"GroupStock"_s, {u"จำนวนคงเหลือ"_s, u"Stock"_s, {}}},
        {u"LabelStockAllCaption"_s, {u"รวมทั้งหมดทุก LOT"_s, u"All lots"_s, {}}},
        {u"GroupHow"_s, {u"วิธีใช้งาน"_s, u"How to"_s, {}}},
        {u"LabelSearchBy"_s, {u"ค้นหาโดย"_s, u" Search By "_s, {}}},
        {u"BitBtnBack"_s, {u"กลับ"_s, u"Back to Det&ail"_s, {}}},
        {u"BitBtnHowBack"_s, {u"กลับหน้ารายละเอียดสินค้า"_s, u"Back to Product Detail"_s, {}}},
        {u"BitBtnEan13"_s, {u"พิมพ์ บาร์โค๊ด 'EAN13'"_s, u"Print 'EAN13'"_s, {}}},
        {u"BitBtnCode128"_s, {u"พิมพ์ บาร์โค๊ด 'CODE 128'"_s, u"Print 'CODE 128'"_s, {}}},
        {u"BitBtnBarcodeBack"_s, {u"กลับ"_s, u"Back"_s, {}}},
        {u"CheckAll"_s, {u"เลือกทั้งหมด"_s, u"Check all"_s, {}}},
        {u"BitBtnChooseFile"_s, {u"เลือกไฟล์รูป..."_s, u"Choose a file..."_s, {}}},
        {u"BitBtnPictureCancel"_s, {u"กลับ/ยกเลิก"_s, u"Back/Cancel"_s, {}}},
        {u"BitBtnPictureUse"_s, {u"กลับ/ใช้รูปนี้"_s, u"Back/Use this picture"_s, {}}},
    };
}

}  // namespace korvel
