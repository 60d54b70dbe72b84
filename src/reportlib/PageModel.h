#pragma once
#include "platform/Length.h"
#include "platform/SheetGeometry.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <memory>
#include <type_traits>
#include <vector>

// What the laid-out report draws where: the product of a run. One paint routine draws it on the
// screen, a printer or a PDF file, exporters walk it, and tests read it.
class QTextDocument;

namespace platform {
class TextMeasure;
}

namespace reportlib {
namespace painting {
class TextFits;
}

using LengthRect = platform::LengthRect;

enum class HAlign { Left, Right, Center };
enum class VAlign { Top, Middle, Bottom };

struct PageItem {
    enum class Kind { Text, Line, CheckBox, Image, RichText };

    // Moved, not copied, when a page's list of items grows. QFont has no move of its own, so the
    // move copies the font; that copy only counts a reference and cannot fail.
    PageItem() = default;
    PageItem(const PageItem&) = default;
    PageItem(PageItem&&) noexcept = default;
    PageItem& operator=(const PageItem&) = default;
    PageItem& operator=(PageItem&&) noexcept = default;
    ~PageItem() = default;

    Kind kind = Kind::Text;
    QString control; // the control's name
    QString section; // the section it was printed by
    LengthRect rect; // on the page; for a line, from (left, top) to (right, bottom)
    QString text;    // text, check-box caption, or rich text as HTML
    QFont font;
    QColor color = Qt::black;
    QColor background; // invalid: transparent
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    int angle = 0;            // tenths of a degree, counter-clockwise
    bool wordWrap = true;
    // Where `wordWrap` is false: the text wraps at a smaller size whose two lines stand in its box.
    bool wrapsWhenSmaller = false;
    bool checked = false;
    Length lineWidth = Length::points(0.75);
    bool borderTop = false;
    bool borderBottom = false;
    // A field that prints the page's own number.
    bool pageNumber = false;
    std::shared_ptr<const QImage> image;
    // Rich text its owner laid out (see RichText::setDocument); when set, `text` is not used.
    std::shared_ptr<QTextDocument> document;
};

static_assert(std::is_nothrow_move_constructible_v<PageItem>);

struct Page {
    Length width;
    Length height;
    std::vector<PageItem> items;
    // Turned: the paper's long edge runs across. Width and height are as the page is read.
    bool landscape = false;

    // The items printed by the control `name`, in the order they were placed.
    std::vector<const PageItem*> itemsOf(const QString& name) const;
    // The texts of those items.
    QStringList textsOf(const QString& name) const;
};

struct PageModel {
    std::vector<Page> pages;
    // Entries of the table of contents: levels separated by backslashes, and the page index.
    std::vector<std::pair<QString, int>> tableOfContents;
    // What the texts were measured with; painting wraps and fits them with the same.
    std::shared_ptr<const platform::TextMeasure> measure;
    // How the texts a check before the job asked about fit their boxes, found once for the check
    // and the painting (painting::fitsOf makes it on first use).
    mutable std::shared_ptr<painting::TextFits> fits;
};

// A stretch of a band, top to bottom, that stays on one page where it fits a page: one section
// of a sub-report, or a group of it held together.
struct KeptSpan {
    Length top;
    Length bottom;
};

// What a section or a whole sub-report prints, relative to its own top left corner. A parent that
// continues the band on a next page breaks it above the kept spans that would cross the page's foot.
struct Band {
    Length height;
    std::vector<PageItem> items;
    std::vector<KeptSpan> keptTogether;
};

} // namespace reportlib
