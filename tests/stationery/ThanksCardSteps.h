#pragma once
// A Thank You card with a photo made as a couple makes it: the shipped half-page card (two to a
// sheet) or an empty one opened by Insert > Name Field, Return, then Insert > Picture of a portrait
// phone photo, which shrinks it to keep the card, and a caption.
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "rtf/BroughtPictures.h"
#include "rtf/DocumentPictures.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmStationeryDesign.h"
#include "support/PhotoFiles.h"

#include <QFile>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace stationerytest {

inline const QString ThanksEntry = QStringLiteral("Thank You Notes (Thank You)");

// A portrait phone photo, as a phone stores it (landscape pixels turned by its orientation), written
// to `path`.
inline void writePhonePhoto(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(testsupport::withOrientation(testsupport::photoJpeg(1600, 1200, 61), 6));
}

// The party's Thank You Notes, stored anew on the shipped sheet of two half-page cards: the shipped
// card, or an empty one. Its id.
inline qint64 storeThanksCard(CDBConnection& db, qint64 party, bool shipped)
{
    const DbResult stored = db.exec(
        QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, BottomMargin, "
                       "LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID) SELECT :party, 10, 11, CASE WHEN "
                       ":shipped THEN Document ELSE '' END, 0, 0, 0, 0, 7920, 12240, -1, 18 FROM StationeryTemplates "
                       "WHERE TemplateID = 11"),
        {{QStringLiteral(":party"), party}, {QStringLiteral(":shipped"), shipped}});
    EXPECT_TRUE(stored) << qPrintable(stored.message());
    return db.lastInsertId();
}

// What the designer showed of the card: its photo's size and its pages.
struct DesignedCard {
    QSizeF photo;
    int pages = 0;
};

// In the designer, at the card's end: Insert > Name Field where `nameField`, Return, then the
// caption "Our day" and Insert > Picture of `photo` before it, or with `captionAfter` the photo
// first and the caption typed after it. Saved.
inline DesignedCard designThanksCard(qint64 id, const QString& party, const QString& photo, platform::ScriptedDialogs& dialogs,
                                     bool nameField, bool captionAfter)
{
    frmStationeryDesign designer;
    designer.load(id, 10, 0, party);
    designer.resize(1000, 700);
    designer.show();
    PagedTextEdit& editor = designer.editor();
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    editor.setTextCursor(end);
    editor.setFocus();
    if (nameField)
        designer.runCommand(QStringLiteral("btnName"));
    QTest::keyClick(&editor, Qt::Key_Return);
    dialogs.files = {photo};
    if (captionAfter) {
        designer.runCommand(QStringLiteral("btnAtCaretPosition"));
        // The photo fills the card to its foot space: made a little smaller, as a couple drags its
        // corner, to leave the caption its line on the card.
        std::vector<rtf::StandingPicture> placed = rtf::standingPictures(*editor.document());
        for (rtf::StandingPicture& picture : placed) {
            picture.format.setWidth(picture.format.width() * 0.92);
            picture.format.setHeight(picture.format.height() * 0.92);
        }
        rtf::setPictureFormats(*editor.document(), placed);
        QTextCursor after(editor.document());
        after.movePosition(QTextCursor::End);
        editor.setTextCursor(after);
        QTest::keyClicks(&editor, QStringLiteral("Our day"));
    } else {
        QTest::keyClicks(&editor, QStringLiteral("Our day"));
        QTest::keyClick(&editor, Qt::Key_Home);
        designer.runCommand(QStringLiteral("btnAtCaretPosition"));
    }
    DesignedCard designed;
    const std::vector<rtf::StandingPicture> pictures = rtf::standingPictures(*editor.document());
    EXPECT_EQ(pictures.size(), 1u);
    if (!pictures.empty())
        designed.photo = rtf::pictureSize(*editor.document(), pictures.front().format);
    designed.pages = editor.pageCount();
    designer.runCommand(QStringLiteral("btnSave"));
    EXPECT_FALSE(designer.documentChanged());
    designer.close();
    return designed;
}

} // namespace stationerytest
