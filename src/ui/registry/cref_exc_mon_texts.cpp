// The texts of the exchange-rate screen. Its messages are Thai with every
// screen language, but for the refusal of a rate, which says how to type one.
#include "ui/registry/settings_form.h"
#include "ui/registry/settings_texts.h"

using namespace Qt::StringLiterals;

namespace korvel::settings_texts {

const QList<Caption>& exchangeCaptions()
{
    // Built once, on the first call, and shared afterwards. The edit commands' captions are
    // appended after the screen's own three entries, using the LaoCaptions::Thai choice.
    static const QList<Caption> captions = [] {
        QList<Caption> table = {
            {u"Tref_exc_mon"_s, {u"  อัตราแลกเปลื่ยนเงิน  "_s, u" Exchance Money "_s, u"ອັດຕາແລກປ່ຽນເງິນ"_s}},
            {u"LabelMonName"_s, {u"เงินประเทศ"_s, u"Contry"_s, u"ປະເທດ"_s}},
            {u"LabelMonLocal"_s, {u"อัตราแลกเปลี่ยน"_s, u"Exchence"_s, u"ອັດຕາແລກປ່ຽນ"_s}},
        };
        table += editCommandCaptions(LaoCaptions::Thai);
        return table;
    }();
    return captions;
}

const QList<Tr>& exchangeColumnTitles()
{
    // One title for each grid column: the currency first, then its rate.
    static const QList<Tr> titles = {
        {u"เงินประเทศ"_s, u"Contry"_s, u"ສະກຸນເງິນ"_s},
        {u"อัตราแลกเปลี่ยน"_s, u"Exchence"_s, u"ອັດຕາແລກປ່ຽນ"_s},
    };
    return titles;
}

Tr exchangeIncomplete()
{
    // The same Thai text is shown whatever the screen language.
    return sameInAll(u"ข้อมูลไม่ครบ ไม่สามารถบันทึกได้"_s);
}

Tr exchangeNameTooLong()
{
    // The limit written in these texts has to be kept in step with the length check that refuses
    // the name.
    return {u"ชื่อเงินประเทศยาวได้ไม่เกิน 20 ตัวอักษร"_s, u"The currency name takes at most 20 characters"_s,
        u"ຊື່ສະກຸນເງິນຍາວໄດ້ບໍ່ເກີນ 20 ຕົວອັກສອນ"_s};
}

Tr exchangeBadRate()
{
    return {u"อัตราแลกเปลี่ยนต้องเป็นตัวเลขมากกว่า 0 พิมพ์โดยไม่มีเครื่องหมายจุลภาค เช่น 36.25"_s,
        u"The rate must be a number above 0, typed without commas, e.g. 36.25"_s,
        u"ອັດຕາແລກປ່ຽນຕ້ອງເປັນຕົວເລກຫຼາຍກວ່າ 0 ພິມໂດຍບໍ່ມີເຄື່ອງໝາຍຈຸດ , ເຊັ່ນ 36.25"_s};
}

Tr exchangeSaveFailed()
{
    return sameInAll(u"ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "_s);
}

}  // namespace korvel::settings_texts
