/*
 * Builds the number set-up captions once: fixed entries for the window and its two buttons, then a
 * Label<kind> entry per document kind carrying its counterName, matching the labels Tcheck_head
 * creates.
 */
#include "core/db/document_kinds.h"
#include "ui/backoffice/ccheck_head.h"

using namespace Qt::StringLiterals;

namespace korvel {

const QList<Caption>& checkHeadCaptions()
{
    static const QList<Caption> captions = [] {
        QList<Caption> list {
            {u"Tcheck_head"_s, {u" กำหนดเลขใบสำคัญ"_s, u"Fix Bill No."_s, {}}},
            {u"Button1"_s, {u"ปรับปัจจุบัน"_s, u"&Process"_s, {}}},
            {u"Button2"_s, {u"เลิก"_s, u"E&xit"_s, {}}},
        };
        for (const DocumentKind& kind : documentKinds())
            list.append({u"Label"_s + QString::number(kind.kind), kind.counterName});
        return list;
    }();
    return captions;
}

}  // namespace korvel
