#pragma once
#include <QString>
#include <QVariant>

namespace guests {

// An empty name field is stored as empty text, never as Null.
inline QVariant storedText(const QString& text) { return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text); }

} // namespace guests
