#include "names/PersonName.h"

#include "platform/TextValues.h"

#include <QStringList>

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

QString joinedParts(std::initializer_list<QStringView> parts)
{
    // Sized by the writer's own count, which it need not check again.
    QString joined(text::joinedRoom(parts), Qt::Uninitialized);
    QChar* const begin = joined.data();
    joined.truncate(text::unchecked::writeJoined(begin, parts) - begin);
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

QString listedName(const QString& title, const QString& first, const QString& last, const QString& suffix)
{
    QString listed(listedRoom(title, first, last, suffix), Qt::Uninitialized);
    QChar* const begin = listed.data();
    const qsizetype written = writeListedName(begin, begin + listed.size(), title, first, last, suffix) - begin;
    if (written == 0)
        return {};
    listed.truncate(written);
    return listed;
}

QChar* writeListedName(QChar* out, const QChar* end, QStringView title, QStringView first, QStringView last,
                       QStringView suffix)
{
    // One check for all: the last name and suffix with a blank after each, ", " and the given name.
    text::checkRoom(out, end, listedRoom(title, first, last, suffix));
    QChar* const lastEnd = text::unchecked::writeJoined(out, {last, suffix});
    const QStringView given = text::trimBlanks(first).isEmpty() ? title : first;
    QChar* const givenStart = lastEnd == out ? lastEnd : lastEnd + 2;
    QChar* const givenEnd = text::unchecked::writeSingleBlanked(givenStart, given);
    if (givenEnd == givenStart)
        return lastEnd;
    if (givenStart != lastEnd) {
        lastEnd[0] = u',';
        lastEnd[1] = u' ';
    }
    return givenEnd;
}

namespace {
// A side of the family: the last name, or where both sides have it the first name's initial before
// it. The initial is the first whole character of the name as it shows.
QString familySide(const QString& first, const QString& last, bool shared, const QString& unnamed)
{
    const QString shownLast = text::singleBlanked(last);
    if (!shared)
        return shownLast;
    const QString shownFirst = text::singleBlanked(first);
    if (shownFirst.isEmpty())
        return unnamed;
    const qsizetype initial = shownFirst.front().isHighSurrogate() && shownFirst.size() > 1 ? 2 : 1;
    return shownFirst.left(initial) + QStringLiteral(". ") + shownLast;
}
} // namespace

QStringList guestCategoryNames(const QString& brideFirst, const QString& brideLast, const QString& groomFirst,
                               const QString& groomLast)
{
    const bool shared = text::singleBlanked(brideLast) == text::singleBlanked(groomLast);
    const QString bride = familySide(brideFirst, brideLast, shared, QStringLiteral("Bride's"));
    const QString groom = familySide(groomFirst, groomLast, shared, QStringLiteral("Groom's"));
    return {bride + QStringLiteral(" family"),
            groom + QStringLiteral(" family"),
            bride + QStringLiteral(" family friend"),
            groom + QStringLiteral(" family friend"),
            text::singleBlanked(brideFirst) + QStringLiteral("'s friend"),
            text::singleBlanked(groomFirst) + QStringLiteral("'s friend"),
            QStringLiteral("Mutual Friend")};
}

} // namespace names
