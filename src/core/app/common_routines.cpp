// Placeholder bodies: the routines are being written.
#include "core/app/common_routines.h"

namespace korvel {

QString AmountInWordsThai(const QString&) { return {}; }
QString AmountInWordsEnglish(const QString&) { return {}; }
QString AmountInWordsLao(const QString&) { return {}; }
QString DateToDisplayText(const QDate&) { return {}; }
QDate DisplayTextToDate(const QString&) { return {}; }
bool IsValidDateText(const QString&) { return false; }
bool IsNumberText(const QString&) { return false; }
QString DueDateForTerm(const QString& dateText, const QString&) { return dateText; }
QString WarrantyEndForTerm(const QString& dateText, const QString&) { return dateText; }
QString PadTimeText(const QString& timeText) { return timeText; }
QString ZeroPadLeft(const QString& text, int) { return text; }
QString TextBeforeBlank(const QString& text) { return text; }
bool SaveDatasetToCsv(const QString&, QSqlQuery&) { return false; }
bool SaveDatasetToCsv(const QString&, const QAbstractItemModel&) { return false; }

}  // namespace korvel
