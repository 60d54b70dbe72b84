#pragma once
// Whether a marked photograph (PhotoFiles.h's markedPhoto) stands upright where it is shown or
// printed, in each of the eight EXIF orientations, read from the picture as a user sees it.
#include "rtf/DocumentPictures.h"
#include "rtf/InsertedPictures.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfWriter.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"

#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace testsupport {

// Where the marks of the one marked picture in `shown` lie: its box (the band and the block
// together span it, turned or not, so text and page edges around it are left out) and the centres
// of the band and of the block as fractions of the box.
struct PictureMarks {
    QRect box;
    QPointF top;
    QPointF corner;
};

inline PictureMarks pictureMarks(const QImage& shown)
{
    PictureMarks marks;
    const QRect band = boundsOf(shown, isTopMark);
    const QRect block = boundsOf(shown, isCornerMark);
    marks.box = band | block;
    if (marks.box.isEmpty())
        return marks;
    const auto centre = [&](const QRect& found) {
        return QPointF((found.center().x() - marks.box.left() + 0.5) / marks.box.width(),
                       (found.center().y() - marks.box.top() + 0.5) / marks.box.height());
    };
    marks.top = centre(band);
    marks.corner = centre(block);
    return marks;
}

// Upright at `placed` (pixels of `shown`): the band across the picture's top, the block at its
// bottom left.
inline void expectUpright(const PictureMarks& marks, QSizeF placed)
{
    ASSERT_FALSE(marks.box.isEmpty()) << "no marked picture shown";
    EXPECT_NEAR(marks.box.width(), placed.width(), 2);
    EXPECT_NEAR(marks.box.height(), placed.height(), 2);
    EXPECT_LT(marks.top.y(), 0.25);
    EXPECT_NEAR(marks.top.x(), 0.5, 0.1);
    EXPECT_GT(marks.corner.y(), 0.6);
    EXPECT_LT(marks.corner.x(), 0.25);
}

// How a piece holds the photograph: as the designer's insert stores it (upright, without its tag),
// or as it came (its own bytes and tag, as pieces made before hold it).
enum class PictureKept { Inserted, AsItCame };
inline const char* describe(PictureKept kept) { return kept == PictureKept::Inserted ? "inserted" : "stored as it came"; }

// The document of a piece holding only the picture `file`, kept as `kept` says, inserted within a
// text area of `area` points.
inline rtf::Document markedPiece(const QByteArray& file, PictureKept kept, QSizeF area)
{
    rtf::Document piece;
    QTextCursor cursor(piece.body.get());
    if (kept == PictureKept::AsItCame) {
        cursor.insertImage(rtf::addPicture(*piece.body, file));
        return piece;
    }
    const rtf::InsertedPicture picture = rtf::insertedPicture(file, area);
    EXPECT_EQ(picture.error, QString());
    cursor.insertImage(rtf::addPicture(*piece.body, picture.bytes, picture.points));
    return piece;
}

} // namespace testsupport
