#pragma once
#include "platform/Length.h"

#include <QTextDocument>
#include <memory>
#include <optional>

namespace stationery::rtf {

// The size of text whose RTF names none, as RTF has it.
inline constexpr double DefaultPointSize = 12;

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

    // The body, header and footer that exist, body first.
    std::vector<QTextDocument*> parts() const;
    // Empties the document: an empty body, no header, footer or page.
    void clear();
};

} // namespace stationery::rtf
