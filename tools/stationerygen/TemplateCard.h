#pragma once
#include "rtf/MergeFields.h"
#include "rtf/RtfDocument.h"

#include <QStringList>

namespace stationerygen {

enum class Style { Plain, Bold, Italic, BoldItalic };

// A template's document built paragraph by paragraph: text and placeholders in a font family,
// and tables of plain text. A card's inner space is the card's own (platform::cardInnerSpace): its
// paragraphs carry only their own spacing.
class TemplateCard {
public:
    explicit TemplateCard(const QString& family);

    // Starts a new paragraph (the first call uses the document's first one).
    TemplateCard& paragraph(Qt::Alignment alignment, double spaceBefore = 0, double spaceAfter = 0);
    TemplateCard& tabs(const QList<QTextOption::Tab>& stops);
    TemplateCard& text(const QString& text, double points, Style style = Style::Plain);
    TemplateCard& field(rtf::Placeholder placeholder, double points, Style style = Style::Plain);
    // A table of plain text, one row per entry, columns `widths` points wide.
    TemplateCard& table(const std::vector<QStringList>& rows, const QList<double>& widths, double points,
                        bool borders);

    QString storedText();

private:
    QTextCharFormat format(double points, Style style) const;

    rtf::Document m_document;
    QString m_family;
    QTextCursor m_cursor;
    bool m_started = false;
};

} // namespace stationerygen
