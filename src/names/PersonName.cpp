#include "names/PersonName.h"

#include "platform/TextValues.h"

#include <QStringList>

namespace names {

using text::trimBlanks;

namespace {

QString joinedParts(std::initializer_list<QString> parts)
{
    QString joined;
    for (const QString& part : parts) {
        const QString trimmed = trimBlanks(part);
        if (trimmed.isEmpty())
            continue;
        if (!joined.isEmpty())
            joined += u' ';
        joined += trimmed;
    }
    return joined;
}

} // namespace

std::optional<QString> chosenFirstName(const std::optional<QString>& firstName, const std::optional<QString>& casualName,
                                       bool formal)
{
    if (!formal && casualName && !trimBlanks(*casualName).isEmpty())
        return casualName;
    return firstName;
}

QString givenName(const QString& title, const QString& first, const QString& last, bool titlesShown,
                  bool lastNamesShown)
{
    const QString given = trimBlanks(first);
    if (!given.isEmpty())
        return given;
    return joinedParts({titlesShown ? QString() : title, lastNamesShown ? QString() : last});
}

QString formalName(const QString& title, const QString& first, const QString& last, const QString& suffix)
{
    return joinedParts({title, first, last, suffix});
}

QString listedName(const QString& title, const QString& first, const QString& last, const QString& suffix)
{
    const QString surname = joinedParts({last, suffix});
    const QString given = joinedParts({trimBlanks(first).isEmpty() ? title : first});
    if (given.isEmpty())
        return surname;
    return surname.isEmpty() ? given : surname + QStringLiteral(", ") + given;
}

} // namespace names
