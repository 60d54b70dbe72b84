#pragma once
#include "platform/CDBConnection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The wedding the main window shows: its event row, the days left until its primary party, and
// the wedding's name made from the couple's last names.
namespace shell {

struct WeddingRow {
    qint64 eventTypeId = 0;
    qint64 eventId = 0;
    QString eventName;
    qint32 eventFlag = 0;
};
struct WeddingRead {
    DbResult result;
    std::optional<WeddingRow> wedding; // none when no wedding event has been set up yet
};
WeddingRead readWedding(const CDBConnection& db);

// The primary party that counts the days: the first by name, should there be several.
struct DaysLeft {
    QString partyName;
    std::optional<qint64> days; // none when the party has no date
};
struct DaysLeftRead {
    DbResult result;
    std::optional<DaysLeft> daysLeft; // none when the wedding has no primary party
};
DaysLeftRead readDaysLeft(const CDBConnection& db, qint64 eventId, const QDate& today);

// The unique-role holders' last names (with their suffixes), bride first, make the wedding's name:
// "Smith\Jones Wedding", or "Smith\??? Wedding" while only one is known, or nothing.
QString composeEventName(const QStringList& lastNames);

struct EventNameChange {
    DbResult result;
    QString name; // the name stored
};
// Composes the wedding's name from its unique-role holders and stores it in the event.
EventNameChange changeEventName(CDBConnection& db, qint64 eventTypeId, qint64 eventId);

} // namespace shell
