/*
 * Checks five threshold texts and writes them as numbers into the first row of scale in one
 * transaction. Every text is checked before the write starts, so a refusal leaves the table
 * untouched and names its level in `column`.
 */
#include "core/registry/scale_thresholds.h"

#include "core/db/connection.h"

using namespace Qt::StringLiterals;

namespace korvel {

RegistryOutcome saveScaleThresholds(Db& db, const QStringList& texts)
{
    using Status = RegistryOutcome::Status;
    QList<Money> values;
    for (int level = 0; level < 5; ++level) {
        // A list shorter than five gives empty texts for the missing levels, and these are refused
        // as empty.
        const QString text = texts.value(level).trimmed();
        if (text.isEmpty())
            return {Status::Refused, sameInAll(u"ข้อมูลไม่ครบ ไม่สามารถบันทึกได้"_s), QString::number(level + 1), {}};
        const auto value = Money::fromText(text);
        if (!value || value->isNegative())
            return {Status::Refused, sameInAll(u"ตัวเลข...ไม่ถูกต้อง "_s), QString::number(level + 1), {}};
        values.append(*value);
    }
    const WriteResult written = db.tryWrite([&](Tx& tx) {
        // The first row, as the reader takes it.
        QSqlQuery first = tx.exec(u"select auto from scale"_s);
        if (!first.next())
            tx.fail(u"scale has no row"_s);
        // The key of the first row read keeps the update on that same row, and finish releases the
        // query before the update runs.
        const QVariant key = first.value(0);
        first.finish();
        Row row;
        for (int level = 0; level < 5; ++level)
            row.append({u"scale"_s + QString::number(level + 1), values[level].toVariant()});
        Binds binds = updateBinds(row);
        binds.append({u":pauto"_s, key});
        if (tx.exec(updateSql(u"scale"_s, columnsOf(row), u"where auto = :pauto"_s), binds).numRowsAffected() != 1)
            tx.fail(u"the scale row is gone"_s);
    });
    if (!written)
        return {Status::Failed, sameInAll(u"ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "_s), {}, {}};
    return {};
}

}  // namespace korvel
