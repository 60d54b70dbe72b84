#include "events/MusicRules.h"

#include "platform/DbValues.h"

#include <QSqlQuery>

namespace events {

namespace {

// Column names come from this fixed table only.
QString columnOf(MusicText column)
{
    switch (column) {
    case MusicText::Event: return QStringLiteral("Event");
    case MusicText::Song: return QStringLiteral("Song");
    case MusicText::SungBy: return QStringLiteral("SungBy");
    }
    return {};
}

std::optional<int> toOrder(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toInt();
}

MusicRow readRow(const QSqlQuery& query)
{
    MusicRow row;
    row.rowId = query.value(0).toLongLong();
    row.eventOrder = toOrder(query.value(1));
    row.eventTime = db::toTime(query.value(2));
    row.event = db::toText(query.value(3));
    row.song = db::toText(query.value(4));
    row.sungBy = db::toText(query.value(5));
    return row;
}

const QString rowColumns = QStringLiteral("rowid, EventOrder, EventTime, Event, Song, SungBy");

} // namespace

std::vector<MusicRow> loadProgramme(const CDBConnection& db, qint64 partyId, DbResult* result)
{
    std::vector<MusicRow> rows;
    QSqlQuery query = db.prepare(QStringLiteral("SELECT %1 FROM Music WHERE PartyID = :partyId "
                                                "ORDER BY EventOrder, rowid")
                                     .arg(rowColumns),
                                 {{QStringLiteral(":partyId"), partyId}});
    if (!query.exec()) {
        if (result)
            *result = DbResult::fromError(query.lastError());
        return rows;
    }
    while (query.next())
        rows.push_back(readRow(query));
    if (result)
        *result = DbResult();
    return rows;
}

std::optional<MusicRow> addProgrammeItem(const CDBConnection& db, qint64 partyId, DbResult* result)
{
    const DbResult inserted = db.exec(QStringLiteral("INSERT INTO Music (PartyID, EventOrder) "
                                                     "SELECT :partyId, COALESCE(MAX(EventOrder), 0) + 1 FROM Music "
                                                     "WHERE PartyID = :programmeParty"),
                                      {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":programmeParty"), partyId}});
    if (result)
        *result = inserted;
    if (!inserted)
        return std::nullopt;
    return loadProgrammeItem(db, db.lastInsertId(), result);
}

std::optional<MusicRow> loadProgrammeItem(const CDBConnection& db, qint64 rowId, DbResult* result)
{
    QSqlQuery query = db.prepare(QStringLiteral("SELECT %1 FROM Music WHERE rowid = :rowId").arg(rowColumns),
                                 {{QStringLiteral(":rowId"), rowId}});
    const bool read = query.exec();
    if (result)
        *result = read ? DbResult() : DbResult::fromError(query.lastError());
    if (!read || !query.next())
        return std::nullopt;
    return readRow(query);
}

DbResult deleteProgrammeItem(const CDBConnection& db, qint64 rowId)
{
    return db.exec(QStringLiteral("DELETE FROM Music WHERE rowid = :rowId"), {{QStringLiteral(":rowId"), rowId}});
}

DbResult saveProgrammeText(const CDBConnection& db, qint64 rowId, MusicText column, const QString& text)
{
    return db.exec(QStringLiteral("UPDATE Music SET %1 = :text WHERE rowid = :rowId").arg(columnOf(column)),
                   {{QStringLiteral(":text"), text}, {QStringLiteral(":rowId"), rowId}});
}

DbResult saveProgrammeOrder(const CDBConnection& db, qint64 rowId, std::optional<int> eventOrder)
{
    return db.exec(QStringLiteral("UPDATE Music SET EventOrder = :eventOrder WHERE rowid = :rowId"),
                   {{QStringLiteral(":eventOrder"), eventOrder ? QVariant(*eventOrder) : QVariant(QMetaType(QMetaType::Int))},
                    {QStringLiteral(":rowId"), rowId}});
}

DbResult saveProgrammeTime(const CDBConnection& db, qint64 rowId, const std::optional<QTime>& time)
{
    return db.exec(QStringLiteral("UPDATE Music SET EventTime = :eventTime WHERE rowid = :rowId"),
                   {{QStringLiteral(":eventTime"), db::time(time)}, {QStringLiteral(":rowId"), rowId}});
}

DbResult saveProgrammeSong(const CDBConnection& db, qint64 rowId, const QString& song, const QString& sungBy)
{
    return db.exec(QStringLiteral("UPDATE Music SET Song = :song, SungBy = :sungBy WHERE rowid = :rowId"),
                   {{QStringLiteral(":song"), song}, {QStringLiteral(":sungBy"), sungBy}, {QStringLiteral(":rowId"), rowId}});
}

std::vector<SuggestedSong> loadSuggestedSongs(const CDBConnection& db, DbResult* result)
{
    std::vector<SuggestedSong> songs;
    QSqlQuery query = db.prepare(
        QStringLiteral("SELECT \"Suggested Use\", Song, SungBy FROM songs ORDER BY \"Suggested Use\", rowid"));
    if (!query.exec()) {
        if (result)
            *result = DbResult::fromError(query.lastError());
        return songs;
    }
    while (query.next())
        songs.push_back({db::toText(query.value(0)), db::toText(query.value(1)), db::toText(query.value(2))});
    if (result)
        *result = DbResult();
    return songs;
}

QString songChoice(const QString& song, const QString& sungBy)
{
    return song + QLatin1Char('|') + sungBy;
}

SongParts splitSongChoice(const QString& choice)
{
    const qsizetype bar = choice.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {choice, QString()};
    return {choice.left(bar), choice.mid(bar + 1)};
}

} // namespace events
