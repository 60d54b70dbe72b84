#pragma once
#include "platform/Length.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTextDocument>
#include <memory>
#include <optional>
#include <vector>

namespace rtf {

// The size of text whose RTF names none, as RTF has it.
inline constexpr double DefaultPointSize = 12;
// No page is wider or taller than 22 inches in any word processor that writes RTF; nothing on a
// page, a picture or a cell, is larger.
inline constexpr Length LargestPage = Length::inches(22);

// The page an RTF document names for itself. The stationery rows keep the page that counts in
// their own columns; this one only travels with the text.
struct PageLayout {
    Length width = Length::inches(8.5);
    Length height = Length::inches(11);
    Length left = Length::inches(1.25);
    Length right = Length::inches(1.25);
    Length top = Length::inches(1);
    Length bottom = Length::inches(1);
};

// A picture fixed on a page rather than in the line: the page (0-based), its top-left corner from
// the page's top-left corner and its size, in points. Its bytes are the body's image resource
// `name`, as an inline picture's are.
struct FixedPicture {
    int page = 0;
    QPointF position;
    QSizeF size;
    QString name;

    bool operator==(const FixedPicture&) const = default;
};

// A stationery document: its body, and the header and footer when it has them. Lengths inside
// the documents (indents, spacing, tab stops, picture sizes) are in points, the unit of the
// report engine's paint surface; font sizes are point sizes as always.
struct Document {
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    std::unique_ptr<QTextDocument> body;
    std::unique_ptr<QTextDocument> header; // null when the document has none
    std::unique_ptr<QTextDocument> footer;
    std::optional<PageLayout> page;
    std::vector<FixedPicture> fixedPictures; // in drawing order, the last on top

    // The body, header and footer that exist, body first.
    std::vector<QTextDocument*> parts() const;
    // Empties the document: an empty body, no header, footer, page or fixed picture.
    void clear();
};

} // namespace rtf
