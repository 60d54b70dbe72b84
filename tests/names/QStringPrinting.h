#pragma once
#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure messages: texts in quotes with their line breaks shown as \r\n.
inline void PrintTo(const QString& text, std::ostream* os)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r"), QStringLiteral("\\r")).replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    *os << '"' << shown.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << "{\n";
    for (const QString& text : texts) {
        *os << "  ";
        PrintTo(text, os);
        *os << '\n';
    }
    *os << '}';
}
