#include "platform/FontStyles.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <cstdlib>

namespace platform {

QString styleNameOf(const QString& family, int weight, bool italic)
{
    const QStringList styles = QFontDatabase::styles(family);
    if (styles.isEmpty())
        return {};
    // The face the font system itself picks for the weight and slant, where it is one of the
    // family's; else the nearest weight, a shorter name (the plain face) before a longer.
    QFont asked(family);
    asked.setWeight(QFont::Weight(weight));
    asked.setItalic(italic);
    const QString picked = QFontInfo(asked).styleName();
    QString best;
    int bestDistance = 0;
    for (const QString& style : styles) {
        const QFont face = QFontDatabase::font(family, style, 12);
        if (face.italic() != italic)
            continue;
        const int distance = std::abs(face.weight() - weight);
        if (face.weight() == weight && style == picked)
            return style;
        if (best.isEmpty() || distance < bestDistance || (distance == bestDistance && style.size() < best.size())) {
            best = style;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace platform
