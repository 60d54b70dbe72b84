#pragma once
#include "rtf/MergeFields.h"
#include "rtf/RtfDocument.h"

#include <QStringList>

namespace stationerygen {

enum class Style { Plain, Bold, Italic, BoldItalic };

// How far inside a card its words stay, in points: at its top, at its foot and at its sides.
struct CardInset {
    double top = 0;
    double foot = 0;
    double sides = 0;
};

// A template's document built paragraph by paragraph: text and placeholders in a font family,
// and tables of plain text. A card printed several to a sheet has no page margins of its own, and
// its sheet's cards reach the paper's edge: `inset` keeps its words inside the card by the
// paragraphs' own layout: the first paragraph's space before at the top, paragraph indents at the
// sides and the last paragraph's space after at the foot. The designer shows the space, opens
// with the caret on the card's first words, and what is typed or pasted keeps it.
class TemplateCard {
public:
    explicit TemplateCard(const QString& family, CardInset inset = {});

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
    CardInset m_inset;
    QTextCursor m_cursor;
    bool m_started = false;
};

} // namespace stationerygen
