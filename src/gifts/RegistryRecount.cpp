#include "gifts/RegistryRecount.h"

namespace gifts {

DbResult recountRegistry(CDBConnection& db, const std::vector<qint64>& gifts)
{
    for (qint64 giftId : gifts) {
        DbResult r = db.exec(
            QStringLiteral("UPDATE Registry SET "
                           "Rcvd = COALESCE((SELECT SUM(Qty) FROM GiftsGiven WHERE GiftID = :giftId), 0), "
                           "ReturnQty = COALESCE((SELECT SUM(ReturnQty) FROM GiftsGiven WHERE GiftID = :giftId2), 0) "
                           "WHERE GiftID = :giftId3"),
            {{QStringLiteral(":giftId"), giftId}, {QStringLiteral(":giftId2"), giftId},
             {QStringLiteral(":giftId3"), giftId}});
        if (!r)
            return r;
    }
    return {};
}

} // namespace gifts
