// The captions of the product set editor: Thai, and English for the English
// and Lao interfaces.
#include "ui/app/captions.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Every caption of the set editor goes through this helper, so the slot the English text fills is
// decided here for all of them at once.
Tr thaiOrEnglish(const QString& th, const QString& en)
{
    return Tr {th, en, en};
}

}  // namespace

// The list is rebuilt on each call. Each key is an object name: the entry keyed Tfsuit_product
// names the window, and the others name its labels and buttons.
QList<Caption> setEditorCaptions()
{
    // The line and panel buttons have entries of their own, even where the text is the same as a
    // set button's, because each entry is matched by its own object name.
    return {
        {u"Tfsuit_product"_s, thaiOrEnglish(u"สินค้าจัดเป็นชุด"_s, u"Product sets"_s)},
        {u"BitBtnAdd"_s, thaiOrEnglish(u"เพิ่ม"_s, u"Add"_s)},
        {u"BitBtnEdit"_s, thaiOrEnglish(u"แก้ไข"_s, u"Edit"_s)},
        {u"BitBtnDelete"_s, thaiOrEnglish(u"ลบ"_s, u"Delete"_s)},
        {u"BitBtnPrint"_s, thaiOrEnglish(u"พิมพ์"_s, u"Print"_s)},
        {u"BitBtnCancel"_s, thaiOrEnglish(u"ยกเลิก"_s, u"Cancel"_s)},
        {u"BitBtnSave"_s, thaiOrEnglish(u"บันทึก"_s, u"Save"_s)},
        {u"BitBtnExit"_s, thaiOrEnglish(u"เลิก"_s, u"Exit"_s)},
        {u"LabelSuitNo"_s, thaiOrEnglish(u"รหัสชุดสินค้า"_s, u"Productsets ID."_s)},
        {u"LabelSuitName"_s, thaiOrEnglish(u"ชื่อชุดสินค้า"_s, u"Productsets Name"_s)},
        {u"BitBtnLineAdd"_s, thaiOrEnglish(u"เพิ่ม"_s, u"Add"_s)},
        {u"BitBtnLineEdit"_s, thaiOrEnglish(u"แก้ไข"_s, u"Edit"_s)},
        {u"BitBtnLineDelete"_s, thaiOrEnglish(u"ลบ"_s, u"Delete"_s)},
        {u"LabelSearchBy"_s, thaiOrEnglish(u"ค้นหาโดย"_s, u" Search By "_s)},
        {u"BitBtnLineSave"_s, thaiOrEnglish(u"บันทึก"_s, u"Save"_s)},
        {u"BitBtnLineCancel"_s, thaiOrEnglish(u"ยกเลิก"_s, u"Cancel"_s)},
        {u"LabelPanelCode"_s, thaiOrEnglish(u"รหัสสินค้า"_s, u"Product ID."_s)},
        {u"LabelPanelName"_s, thaiOrEnglish(u"ชื่อสินค้า"_s, u"Product Name"_s)},
        {u"LabelPanelQty"_s, thaiOrEnglish(u"จำนวน"_s, u"QTY"_s)},
        {u"LabelPanelUnit"_s, thaiOrEnglish(u"หน่วยนับ"_s, u"Unit"_s)},
        {u"LabelPanelPrice"_s, thaiOrEnglish(u"ราคาต่อหน่วย"_s, u"Unit Price"_s)},
        {u"LabelPanelGroup"_s, thaiOrEnglish(u"กลุ่ม"_s, u"Group"_s)},
        {u"LabelPanelTax"_s, thaiOrEnglish(u"ภาษี"_s, u"Tax"_s)},
        {u"LabelPanelStock"_s, thaiOrEnglish(u"การตัดสต๊อค (0=ไม่ตัด 1=ตัด)"_s, u"Count Stock (0=no 1=yes)"_s)},
    };
}

// The headings of the line grid.
QList<Tr> setLineHeadings()
{
    // Eight headings, given in the line grid's column order, from product code through the line
    // total to the stock flag.
    return {thaiOrEnglish(u"รหัสสินค้า"_s, u"Product ID."_s), thaiOrEnglish(u"ชื่อสินค้า"_s, u"Product Name"_s),
        thaiOrEnglish(u"จำนวน"_s, u"QTY"_s), thaiOrEnglish(u"หน่วยนับ"_s, u"Unit"_s), thaiOrEnglish(u"กลุ่ม"_s, u"Group"_s),
        thaiOrEnglish(u"ราคาต่อหน่วย"_s, u"Unit Price"_s), thaiOrEnglish(u"รวม"_s, u"Total"_s),
        thaiOrEnglish(u"การตัดสต๊อค"_s, u"Stk"_s)};
}

// Two search choices, in this order: by product code, then by product name.
QList<Tr> setSearchChoices()
{
    return {thaiOrEnglish(u"รหัส"_s, u"Product ID."_s), thaiOrEnglish(u"ชื่อ"_s, u"Product Name"_s)};
}

}  // namespace korvel
