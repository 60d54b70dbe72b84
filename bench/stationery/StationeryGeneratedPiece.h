#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <QtGlobal>

// The generated wedding's party with the most invited families, given a "Wedding Invitations"
// piece on the "Classic" template (its guest-name field copied along); that party's id.
inline qint64 addInvitationPiece()
{
    CDBConnection db;
    const qint64 party = db.value(QStringLiteral("SELECT PartyID FROM PartyDetails GROUP BY PartyID "
                                                 "ORDER BY count(*) DESC, PartyID LIMIT 1"))
                             .toLongLong();
    const DbResult added = db.exec(
        QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, "
                       "BottomMargin, LeftMargin, RightMargin, Height, Width) SELECT :party, StationeryTypeID, "
                       "TemplateID, Document, TopMargin, BottomMargin, LeftMargin, RightMargin, Height, Width "
                       "FROM StationeryTemplates WHERE TemplateID = 1"),
        {{QStringLiteral(":party"), party}});
    if (!added)
        qFatal("cannot add the piece: %s", qPrintable(added.message()));
    return party;
}
