// The captions of the product list, by language.
#include "ui/pos/cshow_product.h"

using namespace Qt::StringLiterals;

namespace korvel {

// Captions keyed by the names of the widgets they label, each with three language texts; the
// static table is built once on first call, and the returned reference stays valid for the life of
// the program.
const QList<Caption>& Tshow_product::captions()
{
    static const QList<Caption> table = {
        {u"Tshow_product"_s, {u"การค้นหาสินค้า"_s, u"Search Product"_s, u"Search Product"_s}},
        {u"Label1"_s, {u"ค้นหาสินค้า"_s, u"Search Product"_s, u"Search Product"_s}},
        {u"RadioGroup1"_s, {u"  ค้นหาโดย  "_s, u" Search Order "_s, u" Search Order "_s}},
        {u"RadioButton1"_s, {u"รหัสสินค้า"_s, u"Product No"_s, u"Product No"_s}},
        {u"RadioButton2"_s, {u"ชื่อสินค้า"_s, u"Product Name"_s, u"Product Name"_s}},
        {u"Label2"_s, {u"ค้นหา"_s, u"Search"_s, u"Search"_s}},
        {u"Button1"_s, {u"กลับ ESC"_s, u"ESC Exit"_s, u"ESC Exit"_s}},
    };
    return table;
}

const QList<Tr>& Tshow_product::columnTitles()
{
    // Four column titles with three language texts each, built once in the same way.
    static const QList<Tr> titles = {
        {u"รหัสสินค้า"_s, u"Product No"_s, u"Product No"_s},
        {u"ชื่อสินค้า"_s, u"Product Name"_s, u"Product Name"_s},
        {u"คุณลักษณะ"_s, u"Lot Default"_s, u"Lot Default"_s},
        {u"จำนวน"_s, u"Quantity"_s, u"Quantity"_s},
    };
    return titles;
}

}  // namespace korvel
