/*
 * Builds the header band as a label owned by `parent`, filled with the highlight colours, in a
 * 13.5-point bold font and at least 28 pixels high.
 */
#include "shell/WindowParts.h"

#include <QLabel>

namespace shell {

QLabel* makeHeaderBand(const QString& text, QWidget* parent)
{
    auto* header = new QLabel(text, parent);
    header->setObjectName(QStringLiteral("lblHeader"));
    // Without background filling the Window colour set below would not be painted and the label
    // would stay transparent.
    header->setAutoFillBackground(true);
    QPalette colours = header->palette();
    // The colour is set for every colour group, so the band keeps the active highlight while the
    // window is inactive.
    colours.setColor(QPalette::Window, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Active, QPalette::HighlightedText));
    header->setPalette(colours);
    QFont font = header->font();
    font.setPointSizeF(13.5);
    font.setBold(true);
    header->setFont(font);
    header->setMinimumHeight(28);
    return header;
}

} // namespace shell
