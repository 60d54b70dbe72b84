#pragma once
#include "platform/Length.h"
#include "platform/SheetGeometry.h"

#include <QPageSize>
#include <optional>

// A sheet of paper as page settings name it: a printer driver's paper-size code and the sheet's size.
//
// The one rule of orientation: paper is given upright, as the driver's code names it (a Letter sheet
// is 8.5 inches across and 11 down), and `landscape` turns it. A size of the piece's own (codes from
// 256 on) is taken as the piece stores it, width across and height down, and turned the same way.
namespace platform {

class PaperSize {
public:
    // Driver codes from this one on are sizes of the piece's own.
    static constexpr int FirstOwnSize = FirstOwnPaperSize;

    // The sheet of driver code `code`; from 256 on the piece's own `ownWidth` x `ownHeight`. None for
    // a code no driver gives (0, negative, or a code Qt does not know).
    static std::optional<PaperSize> fromCode(int code, Length ownWidth = {}, Length ownHeight = {});
    // The driver code of `size`; 256 for a size that has none.
    static int codeOf(const QPageSize& size);
    // Whether driver code `code` names a size given in inches (or points), as Letter is; false for
    // one given in millimetres, as A4 is, for a size of the piece's own and for a code no driver gives.
    static bool isGivenInInches(int code);
    // A paper length of code `code` as a label sheet typed in millimetres measures it, so that
    // labels typed to fill it exactly fit it: a size given in inches comes to a little more than
    // its twips (Letter is 215.9 mm. across, 12241.53 twips, where its inches make 12240); any
    // other paper as stored.
    static Length measuredInMillimetres(int code, Length length);

    int code() const { return m_code; }
    bool isOwnSize() const { return m_code >= FirstOwnSize; }
    // The sheet as given, in whole twips for a driver's size.
    Length width() const { return m_width; }
    Length height() const { return m_height; }
    // The page as it prints: the upright sheet, turned when `landscape`.
    Length pageWidth(bool landscape) const { return landscape ? m_height : m_width; }
    Length pageHeight(bool landscape) const { return landscape ? m_width : m_height; }
    // The same sheet with its short side across, for pieces that always print turned (envelopes).
    PaperSize shortSideAcross() const;
    // Qt's page size: the named size of a driver code, or an exact size of the piece's own.
    QPageSize pageSize() const;

private:
    PaperSize(int code, Length width, Length height) : m_code(code), m_width(width), m_height(height) {}

    int m_code = 0;
    Length m_width;
    Length m_height;
};

} // namespace platform
