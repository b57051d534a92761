// Texts of the salesperson prompt. Its messages are Thai in every language.
#include "ui/users/cpassword_pos_texts.h"

using namespace Qt::StringLiterals;

namespace korvel {

const QList<Caption>& passwordPosCaptions()
{
    // Keyed by object name; the Tpassword_pos entry is the dialog itself.
    static const QList<Caption> captions = {
        {u"Tpassword_pos"_s, sameInAll(u" พนักงานขาย"_s)},
        {u"Label1"_s, sameInAll(u"User Name"_s)},
        {u"Label2"_s, sameInAll(u"Password"_s)},
        {u"Button1"_s, Tr {u"ตกลง"_s, u"OK"_s, {}}},
    };
    return captions;
}

// Each message is a function-local static built on the first call, so the returned reference stays
// valid for the rest of the program.
const Tr& salespersonNotFound()
{
    static const Tr text = sameInAll(u"...ไม่ถูกต้อง..."_s);
    return text;
}

const Tr& salespersonRefused()
{
    static const Tr text = sameInAll(u"รหัสไม่ถูกต้อง เกิน 3 ครั้งแล้ว... ปรึกษา ADMIN ระบบ"_s);
    return text;
}

}  // namespace korvel
