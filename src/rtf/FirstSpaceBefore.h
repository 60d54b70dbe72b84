#pragma once

class QTextDocument;
class QTextFrameFormat;

// Qt's text layout drops the space before of a frame's first paragraph. A piece's first paragraph
// keeps it, as a word processor keeps it at the top of a page: the root frame's top margin is the
// page's own top margin and that space. The page's own margin is kept in the root frame's format
// beside it, so that the sum follows the first paragraph whatever comes to stand first.
namespace rtf {

// Gives `root`, the root frame's format of `document`, the page's own top margin `pageTop` (in the
// layout's units, as the frame's margins are given) and the first paragraph's space before on it.
void setPageTop(QTextFrameFormat& root, const QTextDocument& document, double pageTop);
// The space before the paragraph the layout places first, in points; none when a table stands
// first (its cells keep their own).
double firstSpaceBefore(const QTextDocument& document);
// The page's own top margin of a root frame's format, without the first paragraph's space.
double pageTop(const QTextFrameFormat& root);
// The first paragraph's space before as the layout keeps it, in points. Qt's layout has one top
// margin for every page: a page after the first begins its text as far below its own margin too.
double spaceAtPageTops(const QTextDocument& document);
// Brings the root frame's top margin in line with the paragraph that now stands first; true when
// it changed. A document whose page top was never set takes its root frame's margin as the page's.
bool keepFirstSpaceBefore(QTextDocument& document);

} // namespace rtf
