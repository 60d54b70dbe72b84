#pragma once
#include <QString>
#include <QVarLengthArray>
#include <functional>
#include <initializer_list>
#include <gtest/gtest.h>

// The writers of raw characters that check the room their caller counted (text::checkRoom).
namespace writerroom {

// Writes at `out`, with room up to `end`; returns the end of what it wrote.
using Writer = std::function<QChar*(QChar*, const QChar*)>;

// `write` given the room counted for it writes `written` within it (a writer checks its caller's
// count, not its own: a count of its own too short would write on unseen here, inside a
// QVarLengthArray's inline characters where no sanitizer looks); given a room counted 8 characters
// short, there too, it stops the program before writing past it.
inline void expectRoomHeld(qsizetype room, const Writer& write, const QString& written)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QVarLengthArray<QChar, 256> counted(room);
    const qsizetype length = write(counted.data(), counted.data() + counted.size()) - counted.data();
    EXPECT_LE(length, room);
    EXPECT_EQ(QString(counted.data(), length), written);
    QVarLengthArray<QChar, 256> countedShort(room - 8);
    EXPECT_DEATH(write(countedShort.data(), countedShort.data() + countedShort.size()), "its room has [0-9]+ left");
}

// A writer with the room its caller counts and what it must write there, a row of a table test.
struct Case {
    const char* name;
    qsizetype room;
    Writer write;
    QString written;
};

// Each row as expectRoomHeld judges it, named in the failure.
inline void expectRoomsHeld(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRoomHeld(c.room, c.write, c.written);
    }
}

} // namespace writerroom
