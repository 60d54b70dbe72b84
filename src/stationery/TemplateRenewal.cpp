/*
 * Overwrites the Document of each shipped template whose stored text still hashes to a SHA-1
 * listed for it, all inside one transaction, and reports how many it overwrote.
 */
#include "stationery/TemplateRenewal.h"

#include "stationery/RenewedTemplates.h"

#include <QCryptographicHash>
#include <algorithm>
#include <iterator>

namespace stationery {

TemplateRenewal renewShippedTemplates(CDBConnection& db)
{
    DbTransaction transaction(db);
    if (!transaction.active())
        return {transaction.result(), 0};
    int renewed = 0;
    for (const RenewedTemplate& shipped : RenewedTemplates) {
        const QVariant stored = db.value(QStringLiteral("SELECT Document FROM StationeryTemplates WHERE TemplateID = :id"),
                                         {{QStringLiteral(":id"), shipped.templateId}});
        // A template row that is missing or holds a NULL Document is passed over.
        if (!stored.isValid() || stored.isNull())
            continue;
        // Compared whole: a template changed by so much as a blank is the couple's and stays.
        const QByteArray sha1 = QCryptographicHash::hash(stored.toString().toUtf8(), QCryptographicHash::Sha1).toHex();
        // toHex gives lowercase digits and the comparison is exact, so each listed digest must be
        // lowercase hex; null entries in formerSha1s are skipped.
        if (std::none_of(std::begin(shipped.formerSha1s), std::end(shipped.formerSha1s),
                         [&sha1](const char* former) { return former != nullptr && sha1 == QByteArray(former); }))
            continue;
        // A failed update returns at once with a count of 0, and the commit is never reached.
        if (DbResult done = db.exec(QStringLiteral("UPDATE StationeryTemplates SET Document = :document WHERE TemplateID = :id"),
                                    {{QStringLiteral(":document"), QString::fromUtf8(shipped.document)},
                                     {QStringLiteral(":id"), shipped.templateId}});
            !done)
            return {done, 0};
        ++renewed;
    }
    const DbResult committed = transaction.commit();
    // The count is reported only when the commit succeeds.
    return {committed, committed.ok() ? renewed : 0};
}

} // namespace stationery
