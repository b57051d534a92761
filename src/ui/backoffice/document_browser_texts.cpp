/*
 * Builds, on first use, the caption table for both browser widgets: three texts for each widget
 * object name.
 */
#include "ui/backoffice/document_browser.h"

using namespace Qt::StringLiterals;

namespace korvel {

const QList<Caption>& documentBrowserCaptions()
{
    static const QList<Caption> captions {
        {u"btnRefresh"_s, {u"Refresh"_s, u"Refresh"_s, u"Refresh"_s}},
        {u"lbSearchBy"_s, {u"ค้นหาโดย"_s, u" Search By "_s, {}}},
        {u"btnList"_s, {u"ดูรายการ"_s, u"List"_s, {}}},
        {u"btnAll"_s, {u"ดูทั้งหมด"_s, u"All"_s, {}}},
        {u"btnBack"_s, {u"กลับ"_s, u"Back"_s, {}}},
    };
    return captions;
}

}  // namespace korvel
