/*
 * Recomputes the received and returned quantities of each listed gift from its remaining
 * GiftsGiven rows, running one prepared UPDATE per gift key and stopping at the first failure.
 */
#include "gifts/RegistryRecount.h"

namespace gifts {

DbResult recountRegistry(CDBConnection& db, const std::vector<qint64>& gifts)
{
    // An empty list changes nothing and succeeds without preparing the statement.
    if (gifts.empty())
        return {};
    // Prepared once: a bulk withdrawal recounts every gift its families gave.
    DbStatement recount = db.statement(
        QStringLiteral("UPDATE Registry SET "
                       "Rcvd = COALESCE((SELECT SUM(Qty) FROM GiftsGiven WHERE GiftsGiven.GiftID = Registry.GiftID), 0), "
                       "ReturnQty = COALESCE((SELECT SUM(ReturnQty) FROM GiftsGiven "
                       "WHERE GiftsGiven.GiftID = Registry.GiftID), 0) "
                       "WHERE GiftID = :giftId"));
    for (qint64 giftId : gifts) {
        if (DbResult r = recount.run({{QStringLiteral(":giftId"), giftId}}); !r)
            return r;
    }
    return {};
}

} // namespace gifts
