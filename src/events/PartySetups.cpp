/*
 * Gives a new party its starting setup rows by copying from the shipped default tables, with one
 * INSERT…SELECT each for stationery, envelopes and labels. The statements run in that order on the
 * caller's connection, and the first failure stops the rest. Rows already inserted then stay
 * unless the caller's transaction is rolled back.
 */
#include "events/PartySetups.h"

namespace events {

DbResult writeDefaultSetups(CDBConnection& db, qint64 partyId, PartyKind kind)
{
    // The primary party matches stationery types with EventTypeID 1 and any other party those with
    // 2. The 0 in the IN list adds the types shared by both.
    const qint64 eventTypeId = kind == PartyKind::Primary ? 1 : 2;
    const SqlParams party = {{QStringLiteral(":partyId"), partyId}};

    // Each default template of a matching type becomes one row, with its document, margins, label
    // sheet, orientation, paper and size copied. With no matching defaults nothing is inserted,
    // and that is not an error.
    DbResult result = db.exec(
        QStringLiteral(
            "INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, BottomMargin, "
            "LeftMargin, RightMargin, MultiplePerPage, LabelID, Orientation, PaperSize, Height, Width) "
            "SELECT :partyId, StationeryTemplates.StationeryTypeID, StationeryTemplates.TemplateID, "
            "StationeryTemplates.Document, StationeryTemplates.TopMargin, StationeryTemplates.BottomMargin, "
            "StationeryTemplates.LeftMargin, StationeryTemplates.RightMargin, StationeryTemplates.MultiplePerPage, "
            "StationeryTemplates.LabelID, StationeryTemplates.Orientation, StationeryTemplates.PaperSize, "
            "StationeryTemplates.Height, StationeryTemplates.Width "
            "FROM StationeryTypes INNER JOIN StationeryTemplates "
            "ON StationeryTypes.StationeryTypeID = StationeryTemplates.StationeryTypeID "
            "WHERE StationeryTemplates.\"Default\" = -1 AND StationeryTypes.EventTypeID IN (:eventTypeId, 0) "
            "ORDER BY StationeryTemplates.TemplateID"),
        {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":eventTypeId"), eventTypeId}});
    if (!result)
        return result;

    // `party` binds only :partyId and is reused for both remaining statements, which need no other
    // parameter.
    result = db.exec(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) "
                                    "SELECT :partyId, EnvelopeTypeID FROM EnvelopeTypes WHERE \"Default\" = -1 "
                                    "ORDER BY EnvelopeTypeID"),
                     party);
    if (!result)
        return result;

    return db.exec(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID) "
                                  "SELECT :partyId, LabelTypeID FROM LabelTypes WHERE \"Default\" = -1 "
                                  "ORDER BY LabelTypeID"),
                   party);
}

} // namespace events
