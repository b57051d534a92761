// The captions of the quick-sale button set-up, by language.
#include "ui/registry/cRef_declare.h"

using namespace Qt::StringLiterals;

namespace korvel {

// Keys are the object names set in createLayout; an empty slot is given for a language with no
// text of its own.
const QList<Caption>& TRef_declare::captions()
{
    // Built once, on the first call.
    static const QList<Caption> table = {
        {u"TRef_declare"_s, {u" กำหนด ปุ่มขายด่วน สำหรับสินค้า"_s, u" Hot Button Sale "_s, u" ກຳຫນົດປຸ່ມຂາຍດ່ວນ"_s}},
        {u"Button1"_s, {u"&กำหนดสินค้าให้ ปุ่ม"_s, u"Set Product"_s, u"ເລືອກສິນຄ້າ"_s}},
        {u"Button2"_s, {u"กำหนดให้เป็นว่าง"_s, u"Clear Product"_s, u"ເອາສິນຄ້າອອກ"_s}},
        {u"Button3"_s, {u"เลิก"_s, u"Exit"_s, {}}},
        {u"TabSheet1"_s, {u"1"_s, {}, {}}},
        {u"TabSheet2"_s, {u"กลุ่มที่ 2"_s, {}, {}}},
        {u"Label1"_s, {u"กำหนดชื่อให้ปุ่ม"_s, u"Assign Name"_s, {}}},
        {u"Label2"_s, {u"กำหนดชื่อสินค้าให้ปุ่ม"_s, u"Assign Product"_s, {}}},
        {u"Button4"_s, {u"&บันทึก"_s, u"Save"_s, {}}},
        {u"Button5"_s, {u"&ยกเลิก"_s, u"Cancel"_s, {}}},
    };
    return table;
}

const QList<Tr>& TRef_declare::columnTitles()
{
    // Order follows kButtonColumns without de_no: readButtons gives column c title c-1, and
    // createModel takes entries 2 and 4 for the product grid.
    static const QList<Tr> titles = {
        {u"ปุ่มที่"_s, u"Button No"_s, {}},
        {u"ชื่อปุ่ม"_s, u"Button Name"_s, {}},
        {u"รหัสสินค้า"_s, u"Product No"_s, {}},
        {u"ชื่อแฟ้มรูปภาพ"_s, u"Product Picture"_s, {}},
        {u"ชื่อสินค้า"_s, u"Product Name"_s, {}},
    };
    return titles;
}

}  // namespace korvel
