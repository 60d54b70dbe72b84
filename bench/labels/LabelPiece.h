#pragma once
#include "guests/GeneratedWedding.h"
#include "platform/CDBConnection.h"

#include <QString>

// The party of a generated wedding with the most invited families, given the invitation labels
// (printed per family) and the invitation envelope with a return address when it has none.
inline QString labelledParty()
{
    CDBConnection db;
    const QString party = mostInvitedParty();
    const DbResult added = db.exec(QStringLiteral("INSERT OR IGNORE INTO LabelSetup (PartyID, LabelTypeID, ApplySettingsToGrid, "
                                                  "FontName, FontSize) SELECT PartyID, 1, -1, 'Liberation Serif', 10.5 "
                                                  "FROM Parties WHERE PartyName = :party"),
                                   {{QStringLiteral(":party"), party}});
    if (!added)
        qFatal("cannot add the labels: %s", qPrintable(added.message()));
    const DbResult envelope = db.exec(QStringLiteral("INSERT OR IGNORE INTO EnvelopeSetup (PartyID, EnvelopeTypeID, ReturnAddress, "
                                                     "ContentJustification) SELECT PartyID, 1, :from, 1 FROM Parties "
                                                     "WHERE PartyName = :party"),
                                      {{QStringLiteral(":from"), QStringLiteral("The Abbotts\r\n1 Oak Lane\r\nSpringfield, IL 62701")},
                                       {QStringLiteral(":party"), party}});
    if (!envelope)
        qFatal("cannot add the envelope: %s", qPrintable(envelope.message()));
    return party;
}
