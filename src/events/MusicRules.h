#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <QTime>
#include <optional>
#include <vector>

// The music programme of a party and the shipped suggested songs. Programme rows have no key column
// of their own; the editor reaches each through the row id the database keeps for it, which holds
// while the editor is open.
namespace events {

struct MusicRow {
    qint64 rowId = 0;
    std::optional<int> eventOrder;
    std::optional<QTime> eventTime;
    QString event;
    QString song;
    QString sungBy;
};

// The party's programme in EventOrder order.
std::vector<MusicRow> loadProgramme(const CDBConnection& db, qint64 partyId, DbResult* result = nullptr);

// One item of a programme by its row id; none when it is gone or cannot be read.
std::optional<MusicRow> loadProgrammeItem(const CDBConnection& db, qint64 rowId, DbResult* result = nullptr);

// A new empty item numbered one past the highest number of the party's programme, so that numbers
// stay unique after deletions. The new row, or none when the insert failed.
std::optional<MusicRow> addProgrammeItem(CDBConnection& db, qint64 partyId, DbResult* result = nullptr);
DbResult deleteProgrammeItem(CDBConnection& db, qint64 rowId);

enum class MusicText { Event, Song, SungBy };
DbResult saveProgrammeText(CDBConnection& db, qint64 rowId, MusicText column, const QString& text);
DbResult saveProgrammeOrder(CDBConnection& db, qint64 rowId, std::optional<int> eventOrder);
// No time stores Null; midnight is a time like any other.
DbResult saveProgrammeTime(CDBConnection& db, qint64 rowId, const std::optional<QTime>& time);
// A song taken from the picker replaces both the song and its performer.
DbResult saveProgrammeSong(CDBConnection& db, qint64 rowId, const QString& song, const QString& sungBy);

struct SuggestedSong {
    QString suggestedUse;
    QString song;
    QString sungBy;
};
std::vector<SuggestedSong> loadSuggestedSongs(const CDBConnection& db, DbResult* result = nullptr);

// The picker hands a song back as one text, the song and the performer with "|" between.
QString songChoice(const QString& song, const QString& sungBy);
struct SongParts {
    QString song;
    QString sungBy;
};
// Split at the first "|"; a text without one is all song.
SongParts splitSongChoice(const QString& choice);

} // namespace events
