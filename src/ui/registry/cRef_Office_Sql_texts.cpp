// The texts of the business-details screen. It has English captions with the
// English screen language only; with Lao screens it keeps the Thai ones.
#include "ui/registry/settings_form.h"
#include "ui/registry/settings_texts.h"

using namespace Qt::StringLiterals;

namespace korvel::settings_texts {

// The table is built once, on the first call, into a function-local static and then returned by
// reference. Its keys are the object names that TRef_Office_Sql gives its window, labels and
// button. Every entry leaves the third (Lao) text empty.
const QList<Caption>& officeCaptions()
{
    static const QList<Caption> captions = [] {
        QList<Caption> table = {
            {u"TRef_Office_Sql"_s, {u" ข้อมูลอ้างอิง สถานประกอบการ"_s, u" OFFICE "_s, {}}},
            {u"LabelOfName"_s, {u"ชื่อสถานประกอบการ"_s, u"Office Name"_s, {}}},
            {u"LabelOfTaxid"_s, {u"เลขประจำตัวผู้เสียภาษี"_s, u"Tax ID."_s, {}}},
            {u"LabelOfAdd1"_s, {u"ที่อยู่"_s, u"Address"_s, {}}},
            {u"LabelOfAdd2"_s, {u"ต./แขวง  อ./เขต"_s, u"Address2"_s, {}}},
            {u"LabelOfAdd4"_s, {u"จังหวัด"_s, u"Province"_s, {}}},
            {u"LabelOfZip"_s, {u"รหัสไปรษณีย์"_s, u"Zip"_s, {}}},
            {u"LabelOfTel"_s, {u"โทร."_s, u"Tel"_s, {}}},
            {u"LabelOfFax"_s, {u"แฟกซ์"_s, u"Fax"_s, {}}},
            {u"LabelOfEmail"_s, {u"E-Mail"_s, u"Email"_s, {}}},
            {u"LabelOfNo"_s, {u"รหัส สนง. / สาขา"_s, u"Office No / Branch normal = 000"_s, {}}},
            {u"LabelBranchHint"_s, {u"3 หลัก (เช่น 000  001  002  999)"_s, u"<3 digits>"_s, {}}},
            {u"BitBtnBranch"_s, {u"ตั้งเป็นสาขาใช้งานปัจุบัน"_s, u"Set as the current branch"_s, {}}},
            {u"LabelNote"_s,
                {u"***** หมายเหตุ   การพิมพ์ชื่อกิจการ และที่อยู่ หากมีเว้นวรรค จะเว้นเพียงเคาะเดียว เท่านั้น ..."_s, u""_s, {}}},
        };
        // The edit command captions are added with LaoCaptions::Thai, in line with the Thai texts
        // kept for Lao screens.
        table += editCommandCaptions(LaoCaptions::Thai);
        return table;
    }();
    return captions;
}

// Shown when checkBusinessDetails reports an empty name; the window then focuses the first field.
Tr officeNameEmpty()
{
    return {u"ไม่มีข้อมูลรหัส ... "_s, u"No Data found... "_s, {}};
}

Tr officeTooLong()
{
    return {u"ข้อมูลยาวเกินกว่าที่กำหนด ..."_s, u"A field is longer than it may be..."_s, {}};
}

Tr officeSaveFailed()
{
    return {u"ไม่สามารถบันทึกข้อมูลได้..."_s, u"Cannot save the data..."_s, {}};
}

Tr officeBadBranch()
{
    return {u"รหัส สนง. / สาขา ต้องเป็นตัวเลข 3 หลัก (เช่น 000  001  002  999)"_s,
        u"The branch code must be 3 digits (e.g. 000  001  002  999)"_s, {}};
}

// A failed branch change uses the same text as a failed save.
Tr officeBranchFailed()
{
    return officeSaveFailed();
}

// FormActivate fills %1 with the logo path in native separators.
Tr officeLogoHint()
{
    return {u"นำแฟ้มรูปภาพที่ต้องการ เก็บไว้ที่ %1"_s, u"Put the logo picture at %1"_s, {}};
}

// The Thai text also begins with the English sentence, so both languages see it. Only Yes leads to
// the save and the end of the program.
Tr officeSaveAndClose()
{
    return {u"Program will close now. โปรแกรมนี้จะปิดตัวเองทันที เมื่อเปิดขึ้นมาใหม่ ค่าที่ตั้งไว้จึงจะมีผล \n\n"_s
            u"บันทึกและปิดโปรแกรม หรือไม่ ?"_s,
        u"Program will close now. After open!  new configuration will effict. \n\nSave and close the program?"_s, {}};
}

}  // namespace korvel::settings_texts
