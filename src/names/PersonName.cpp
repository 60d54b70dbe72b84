#include "names/PersonName.h"

#include "platform/TextValues.h"

#include <QStringList>
#include <QVarLengthArray>

namespace names {

using text::trimBlanks;

namespace {

bool isBlank(const QString& text) { return trimBlanks(text).isEmpty(); }
bool isBlank(const std::optional<QString>& text) { return !text || isBlank(*text); }

template <typename Text>
bool unknownFirstName(const Text& title, const Text& firstName)
{
    // The first name first: it is there for nearly every person of a list read.
    return isBlank(firstName) && isBlank(title);
}

// Where the casual name stands for the first name: it is given, and in a formal text neither a
// first name nor a title is.
template <typename Text>
bool casualStands(const Text& title, const Text& firstName, const Text& casualName, bool formal)
{
    return formal ? unknownFirstName(title, firstName) && !isBlank(casualName) : !isBlank(casualName);
}


// Appends the parts to `joined`, the empty ones left out, a single blank between and inside them.
// The parts, each single-blanked, one space between those not empty, written at `out`, which has
// room for the parts and a space after each. Returns the end of what was written.
QChar* writeJoined(QChar* out, std::initializer_list<QStringView> parts)
{
    QChar* const start = out;
    for (const QStringView part : parts) {
        QChar* const before = out;
        if (before != start)
            *out++ = u' ';
        QChar* const end = text::writeSingleBlanked(out, part);
        out = end == out ? before : end;
    }
    return out;
}

qsizetype joinedRoom(std::initializer_list<QStringView> parts)
{
    qsizetype length = 0;
    for (const QStringView part : parts)
        length += part.size() + 1;
    return length;
}

void appendJoined(QString& joined, std::initializer_list<QStringView> parts)
{
    // Composed aside, then appended in one step: names are composed by the thousand as lists open.
    QVarLengthArray<QChar, 256> buffer(joinedRoom(parts));
    const qsizetype written = writeJoined(buffer.data(), parts) - buffer.data();
    if (written > 0)
        joined.append(buffer.constData(), written);
}

QString joinedParts(std::initializer_list<QStringView> parts)
{
    QString joined(joinedRoom(parts), Qt::Uninitialized);
    QChar* const begin = joined.data();
    joined.truncate(writeJoined(begin, parts) - begin);
    return joined;
}

} // namespace

bool firstNameUnknown(const QString& title, const QString& firstName) { return unknownFirstName(title, firstName); }

std::optional<QString> chosenFirstName(const std::optional<QString>& title, const std::optional<QString>& firstName,
                                       const std::optional<QString>& casualName, bool formal)
{
    return casualStands(title, firstName, casualName, formal) ? casualName : firstName;
}

QString formalFirstName(const QString& title, const QString& firstName, const QString& casualName)
{
    return casualStands(title, firstName, casualName, true) ? casualName : firstName;
}

QString personName(const QString& title, const QString& firstName, const QString& casualName, const QString& last,
                   const QString& suffix)
{
    return formalName(title, formalFirstName(title, firstName, casualName), last, suffix);
}

QString givenName(const QString& title, const QString& first, const QString& last, bool titlesShown,
                  bool lastNamesShown)
{
    const QString given = text::singleBlanked(first);
    if (!given.isEmpty())
        return given;
    return joinedParts({titlesShown ? QStringView() : title, lastNamesShown ? QStringView() : last});
}

QString formalName(const QString& title, const QString& first, const QString& last, const QString& suffix)
{
    return joinedParts({title, first, last, suffix});
}

void appendFormalName(QString& out, QStringView title, QStringView first, QStringView last, QStringView suffix)
{
    appendJoined(out, {title, first, last, suffix});
}

QString listedName(const QString& title, const QString& first, const QString& last, const QString& suffix)
{
    QString listed;
    appendListedName(listed, title, first, last, suffix);
    return listed;
}

void appendListedName(QString& out, QStringView title, QStringView first, QStringView last, QStringView suffix)
{
    const qsizetype start = out.size();
    appendJoined(out, {last, suffix});
    const QStringView given = text::trimBlanks(first).isEmpty() ? title : first;
    const qsizetype listed = out.size();
    if (listed > start)
        out += QStringView(u", ");
    if (!text::appendSingleBlanked(out, given))
        out.truncate(listed);
}

} // namespace names
