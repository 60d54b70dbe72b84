/*
 * Reads and writes the rows of a party's music programme, keyed by rowid, and reads the list of
 * suggested songs. Every programme read selects rowColumns and maps the row through musicRowOf,
 * which relies on that column order. Text updates name their column only through columnOf.
 * songChoice and splitSongChoice join a song and its singer into one string with a bar and split
 * it back.
 */
#include "events/MusicRules.h"

#include "platform/DbValues.h"

namespace events {

namespace {

// Column names come from this fixed table only.
QString columnOf(MusicText column)
{
    // Maps each MusicText value to its one fixed column name.
    switch (column) {
    case MusicText::Event: return QStringLiteral("Event");
    case MusicText::Song: return QStringLiteral("Song");
    case MusicText::SungBy: return QStringLiteral("SungBy");
    }
    return {};
}

// A NULL EventOrder becomes an empty optional, so "no order" stays apart from 0.
std::optional<int> toOrder(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toInt();
}

// Column positions 0 to 5 follow the order of rowColumns.
MusicRow musicRowOf(const QSqlQuery& query)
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

// Ordered by EventOrder, with rowid settling ties.
std::vector<MusicRow> loadProgramme(const CDBConnection& db, qint64 partyId, DbResult* result)
{
    DbRows<MusicRow> rows =
        db.readRows(QStringLiteral("SELECT %1 FROM Music WHERE PartyID = :partyId ORDER BY EventOrder, rowid").arg(rowColumns),
                    {{QStringLiteral(":partyId"), partyId}}, musicRowOf);
    if (result)
        *result = rows.result;
    return std::move(rows.rows);
}

std::optional<MusicRow> addProgrammeItem(CDBConnection& db, qint64 partyId, DbResult* result)
{
    // The new row's order is one more than the party's highest, or 1 for the first row: with a
    // highest order of 4, the new row gets 5. The party key is bound twice because it appears
    // twice in the statement.
    const DbResult inserted = db.exec(QStringLiteral("INSERT INTO Music (PartyID, EventOrder) "
                                                     "SELECT :partyId, COALESCE(MAX(EventOrder), 0) + 1 FROM Music "
                                                     "WHERE PartyID = :programmeParty"),
                                      {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":programmeParty"), partyId}});
    if (result)
        *result = inserted;
    if (!inserted)
        return std::nullopt;
    // The new row is read back by its key, so the caller gets the values as stored; when result is
    // given, it then holds the outcome of that read.
    return loadProgrammeItem(db, db.lastInsertId(), result);
}

std::optional<MusicRow> loadProgrammeItem(const CDBConnection& db, qint64 rowId, DbResult* result)
{
    DbRow<MusicRow> row = db.readRow(QStringLiteral("SELECT %1 FROM Music WHERE rowid = :rowId").arg(rowColumns),
                                     {{QStringLiteral(":rowId"), rowId}}, musicRowOf);
    if (result)
        *result = row.result;
    return row.row;
}

DbResult deleteProgrammeItem(CDBConnection& db, qint64 rowId)
{
    return db.exec(QStringLiteral("DELETE FROM Music WHERE rowid = :rowId"), {{QStringLiteral(":rowId"), rowId}});
}

DbResult saveProgrammeText(CDBConnection& db, qint64 rowId, MusicText column, const QString& text)
{
    return db.exec(QStringLiteral("UPDATE Music SET %1 = :text WHERE rowid = :rowId").arg(columnOf(column)),
                   {{QStringLiteral(":text"), text}, {QStringLiteral(":rowId"), rowId}});
}

DbResult saveProgrammeOrder(CDBConnection& db, qint64 rowId, std::optional<int> eventOrder)
{
    // An empty optional is bound as a typed NULL integer.
    return db.exec(QStringLiteral("UPDATE Music SET EventOrder = :eventOrder WHERE rowid = :rowId"),
                   {{QStringLiteral(":eventOrder"), eventOrder ? QVariant(*eventOrder) : QVariant(QMetaType(QMetaType::Int))},
                    {QStringLiteral(":rowId"), rowId}});
}

DbResult saveProgrammeTime(CDBConnection& db, qint64 rowId, const std::optional<QTime>& time)
{
    return db.exec(QStringLiteral("UPDATE Music SET EventTime = :eventTime WHERE rowid = :rowId"),
                   {{QStringLiteral(":eventTime"), db::time(time)}, {QStringLiteral(":rowId"), rowId}});
}

DbResult saveProgrammeSong(CDBConnection& db, qint64 rowId, const QString& song, const QString& sungBy)
{
    return db.exec(QStringLiteral("UPDATE Music SET Song = :song, SungBy = :sungBy WHERE rowid = :rowId"),
                   {{QStringLiteral(":song"), song}, {QStringLiteral(":sungBy"), sungBy}, {QStringLiteral(":rowId"), rowId}});
}

std::vector<SuggestedSong> loadSuggestedSongs(const CDBConnection& db, DbResult* result)
{
    // Sorted by "Suggested Use" with the LOCALE collation, with rowid settling ties.
    DbRows<SuggestedSong> songs = db.readRows(
        QStringLiteral("SELECT \"Suggested Use\", Song, SungBy FROM songs ORDER BY \"Suggested Use\" COLLATE LOCALE, rowid"), {},
        [](const QSqlQuery& row) {
            return SuggestedSong{db::toText(row.value(0)), db::toText(row.value(1)), db::toText(row.value(2))};
        });
    if (result)
        *result = songs.result;
    return std::move(songs.rows);
}

QString songChoice(const QString& song, const QString& sungBy)
{
    // Song and singer are joined by a bar: "Ave Maria" and "Choir" give "Ave Maria|Choir".
    return song + QLatin1Char('|') + sungBy;
}

SongParts splitSongChoice(const QString& choice)
{
    // The split is at the first bar, so "A|B|C" gives the song "A" and the singer "B|C"; text with
    // no bar is taken as the song alone, with an empty singer.
    const qsizetype bar = choice.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {choice, QString()};
    return {choice.left(bar), choice.mid(bar + 1)};
}

} // namespace events
