#pragma once
// Where the caret stands when a picture comes in, and how a test brings it there: the pieces every
// door and every clipboard shape is tried in.
#include "DesignerFixture.h"
#include "rtf/BroughtPictures.h"
#include "rtf/DocumentPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QCryptographicHash>
#include <QTextBlock>
#include <QTextLayout>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

namespace designertest {

const QString Heic = QStringLiteral("The picture is in a form this program cannot read (such as a phone's HEIC); save "
                                    "it as JPEG or PNG and insert that");

inline QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16));
}

// The stored bytes of every picture of `text`, as often as each stands, in order (a table's cells
// among the paragraphs).
inline QStringList picturesOf(const QTextDocument& text)
{
    QStringList found;
    for (const rtf::StandingPicture& picture : rtf::standingPictures(text))
        for (int i = 0; i < picture.length; ++i)
            found << sha256(rtf::pictureBytes(text, picture.format));
    return found;
}

enum class Place { LetterPage, A6Card, TableCell, SheetPiece };
inline const char* describe(Place place)
{
    switch (place) {
    case Place::LetterPage: return "on a letter page";
    case Place::A6Card: return "on an A6 card";
    case Place::TableCell: return "in a table's cell";
    case Place::SheetPiece: return "on a card printed several to a sheet";
    }
    return "";
}

class PlacesTest : public DesignerTest {
protected:
    // An empty piece opened with the caret at `place`: piece 50 as a letter page or an A6 card, or
    // in the first cell of a table on it, or piece 51, printed several to a sheet.
    std::unique_ptr<frmStationeryDesign> openAt(Place place)
    {
        const int a6[] = {5953, 8391};
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '', Width = %1, Height = %2 WHERE StationeryID = 50")
                 .arg(place == Place::A6Card ? a6[0] : 12240)
                 .arg(place == Place::A6Card ? a6[1] : 15840));
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = 51"));
        auto window = place == Place::SheetPiece ? open(51, 7, 0) : open(50, 1, 0);
        if (place == Place::TableCell) {
            QTextCursor caret = window->editor().textCursor();
            QTextTable* table = caret.insertTable(1, 2);
            window->editor().setTextCursor(table->cellAt(0, 0).firstCursorPosition());
        }
        return window;
    }

    // A file manager's copy of the files at `paths`.
    static QMimeData* fileList(const QStringList& paths)
    {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data->setUrls(urls);
        return data;
    }

    // `data` put on the clipboard and pasted at the caret, as Edit > Paste does.
    static void paste(frmStationeryDesign& window, QMimeData* data)
    {
        QApplication::clipboard()->setMimeData(data);
        window.runCommand(QStringLiteral("btnPaste"));
    }

    // Drops `data` at the caret of `window`, as a drag from another program ends there.
    static void drop(frmStationeryDesign& window, QMimeData* data)
    {
        PagedTextEdit& editor = window.editor();
        const QTextCursor caret = editor.textCursor();
        const QTextBlock block = caret.block();
        const QTextLine line = block.layout()->lineForTextPosition(caret.positionInBlock());
        const QRectF box = editor.document()->documentLayout()->blockBoundingRect(block);
        const QPointF at = box.topLeft()
                           + (line.isValid() ? QPointF(line.cursorToX(caret.positionInBlock()) + 1, line.y() + line.height() / 2)
                                             : QPointF(1, box.height() / 2));
        // The drag enters first: the application sends a drop only to the widget the drag is over.
        QDragEnterEvent enter(editor.documentToView(at).toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &enter);
        QDropEvent event(editor.documentToView(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &event);
        delete data;
    }
};

} // namespace designertest
