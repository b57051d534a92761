/*
 * Holds the caption table of the document window. Each entry pairs a widget's object name with its
 * text in Thai and in English. The table is built once and handed out by reference to whatever
 * applies captions by name.
 */
#include "ui/backoffice/document_window.h"

using namespace Qt::StringLiterals;

namespace korvel {

// Returns the same list on every call. The function-local static is built on first use, and C++
// makes that first build safe even when the first calls race.
const QList<Caption>& documentWindowCaptions()
{
    // An ampersand marks the letter Qt underlines as the keyboard shortcut of a button, or of a
    // label's buddy. The third text slot is empty in every entry here. revokeGrantButton has only
    // Thai text.
    static const QList<Caption> captions {
        {u"addDocumentButton"_s, {u"เ&พิ่มบิล"_s, u"&Add Bill"_s, {}}},
        {u"editDocumentButton"_s, {u"แ&ก้ไข"_s, u"&Edit"_s, {}}},
        {u"deleteDocumentButton"_s, {u"&ลบ"_s, u"&Delete"_s, {}}},
        {u"postDocumentButton"_s, {u"บัน&ทึก"_s, u"&Post"_s, {}}},
        {u"cancelDocumentButton"_s, {u"ไ&ม่บันทึก"_s, u"&Cancel"_s, {}}},
        {u"exitButton"_s, {u"เ&ลิก"_s, u"E&xit"_s, {}}},
        {u"searchButton"_s, {u"ค้&นหา"_s, u"&Search"_s, {}}},
        {u"staffPickerButton"_s, {u"ค้น"_s, u"Find"_s, {}}},
        {u"numberLabel"_s, {u"ใบสำคัญเลขที่"_s, u"Bill No."_s, {}}},
        {u"dateLabel"_s, {u"วันที่"_s, u"Bill Date"_s, {}}},
        {u"creditLabel"_s, {u"การชำระเงิน"_s, u"Credit"_s, {}}},
        {u"dueDateLabel"_s, {u"วันครบชำระ"_s, u"Due Date"_s, {}}},
        {u"partyBranchLabel"_s, {u"สนง. / สาขา"_s, u"Branch"_s, {}}},
        {u"partyTaxIdLabel"_s, {u"เลขประจำตัวผู้เสียภาษี"_s, u"Tax ID."_s, {}}},
        {u"partyAddressLabel"_s, {u"ที่อยู่"_s, u"Address"_s, {}}},
        {u"partyProvinceLabel"_s, {u"จังหวัด"_s, u"Province"_s, {}}},
        {u"partyZipLabel"_s, {u"รหัสไปรษณีย์"_s, u"Zip"_s, {}}},
        {u"partyTelFaxLabel"_s, {u"โทร. / Fax"_s, u"Tel. / Fax"_s, {}}},
        {u"totalValueLabel"_s, {u"รวม"_s, u"Total"_s, {}}},
        {u"discountValueLabel"_s, {u"ส่วนลดรวม"_s, u"Discount"_s, {}}},
        {u"taxValueLabel"_s, {u"ภาษี"_s, u"Tax"_s, {}}},
        {u"grandTotalLabel"_s, {u"รวมสุทธิ"_s, u"Grand Total"_s, {}}},
        {u"promptNameLabel"_s, {u"ชื่อผู้ใช้งาน"_s, u"User Name"_s, {}}},
        {u"promptPasswordLabel"_s, {u"รหัสผ่าน"_s, u"Password"_s, {}}},
        {u"promptSubmitButton"_s, {u"เข้าใช้งาน"_s, u"Submit"_s, {}}},
        {u"promptCancelButton"_s, {u"เลิก"_s, u"Cancel"_s, {}}},
        {u"revokeGrantButton"_s, {u"อนุญาตให้แก้ไขข้อมูลได้       กดปุ่มนี้เพื่อยกเลิกการอนุญาต..."_s, {}, {}}},
        {u"partySearchByLabel"_s, {u"ค้นหาโดย"_s, u" Search By "_s, {}}},
        {u"partyUseButton"_s, {u"ใช้ข้อมูลนี้"_s, u"Use Data"_s, {}}},
        {u"partyCancelButton"_s, {u"ยกเลิก"_s, u"Cancel"_s, {}}},
        {u"partySearchButton"_s, {u"ค้นหา"_s, u"Search"_s, {}}},
    };
    return captions;
}

}  // namespace korvel
