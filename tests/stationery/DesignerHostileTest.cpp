// Documents someone sends: the designer refuses what is beyond the limits with the limit's sentence,
// brings in what is within them, and stays usable either way.
#include "DesignerFixture.h"
#include "rtf/HostileDocuments.h"

#include <QCursor>

namespace {

using namespace designertest;
using stationerytest::HostileDocument;

class HostileTest : public DesignerTest {
protected:
    // Inserts the file with Insert Text into a document holding "Kept"; true when the pointer was
    // busy while the document changed.
    bool insertText(frmStationeryDesign& window, const QString& path)
    {
        bool busy = false;
        const QMetaObject::Connection watch =
            QObject::connect(window.editor().document(), &QTextDocument::contentsChanged, [&busy] {
                busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            });
        dialogs.files = {path};
        window.runCommand(QStringLiteral("btnText"));
        QObject::disconnect(watch);
        return busy;
    }
};

std::vector<HostileDocument> withTextFiles()
{
    std::vector<HostileDocument> all = stationerytest::hostileDocuments();
    all.push_back({"15 MB of text", QByteArray(15 << 20, 'a'), "more than 200000 characters"});
    all.push_back({"20,000 lines of text", QByteArray(20000, '\n'), "more than 10000 paragraphs"});
    all.push_back({"a letter of text", "Dear guest,\r\nwelcome.\r\n", ""});
    return all;
}

TEST_F(HostileTest, InsertTextRefusesWhatIsBeyondALimitAndChangesNothing)
{
    auto window = open(50, 1, 0);
    type(*window, QStringLiteral("Kept"));
    for (const HostileDocument& hostile : withTextFiles()) {
        SCOPED_TRACE(hostile.what);
        const bool rtfText = hostile.rtf.startsWith("{\\rtf");
        const QString path = userFile(QLatin1String(rtfText ? "sent.rtf" : "sent.txt"), hostile.rtf);
        dialogs.messages.clear();
        QTextCursor end = window->editor().textCursor();
        end.movePosition(QTextCursor::End);
        window->editor().setTextCursor(end);
        const QString before = window->editor().toPlainText();
        const bool busy = insertText(*window, path);
        if (*hostile.refusalHolds != 0) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("Can't import file: ") + path));
            EXPECT_TRUE(dialogs.lastText().contains(QLatin1String(hostile.refusalHolds))) << qPrintable(dialogs.lastText());
            EXPECT_EQ(window->editor().toPlainText(), before);
        } else {
            EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
            EXPECT_TRUE(busy);
            window->editor().undo();
            EXPECT_EQ(window->editor().toPlainText(), before);
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    dialogs.answers = {MsgAnswer::No};
}

TEST_F(HostileTest, AStoredDocumentBeyondALimitIsSaidAndTheDesignerStaysUsable)
{
    for (const HostileDocument& hostile : stationerytest::hostileDocuments()) {
        SCOPED_TRACE(hostile.what);
        const DbResult stored = db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :document WHERE StationeryID = 50"),
                                         {{QStringLiteral(":document"), QString::fromLatin1(hostile.rtf)}});
        ASSERT_TRUE(stored) << qPrintable(stored.message());
        const QStringList before = piece(50);
        dialogs.messages.clear();
        auto window = open(50, 1, 0);
        if (*hostile.refusalHolds != 0) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_TRUE(dialogs.lastText().contains(QLatin1String(hostile.refusalHolds))) << qPrintable(dialogs.lastText());
        } else {
            EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        }
        EXPECT_GE(window->editor().pageCount(), 1);
        QTextCursor start = window->editor().textCursor();
        start.movePosition(QTextCursor::Start);
        window->editor().setTextCursor(start);
        type(*window, QStringLiteral("Usable"));
        EXPECT_TRUE(window->editor().toPlainText().startsWith(QStringLiteral("Usable")));
        dialogs.answers = {MsgAnswer::No};
        EXPECT_TRUE(window->close());
        EXPECT_EQ(piece(50), before);
    }
}

// Fields side by side, brought in by Insert Text or pasted, arrive as plain text, and the stripping
// of their marks walks no fragment it has changed.
TEST_F(HostileTest, FieldsSideBySideArriveAsTextByInsertAndPaste)
{
    const QByteArray four = "{\\rtf1\\ansi " + QByteArray("{\\field\\fldlock{\\*\\fldinst ORVFIELD}{\\fldrslt <Seat#>}}").repeated(4)
                            + "\\par}";
    auto window = open(50, 1, 0);
    PagedTextEdit& editor = window->editor();
    insertText(*window, userFile(QStringLiteral("fields.rtf"), four));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("<Seat#>").repeated(4) + QLatin1Char('\n'));
    EXPECT_FALSE(rtf::hasFields(*editor.document()));

    editor.clear();
    QTextCursor caret(editor.document());
    for (int i = 0; i < 4; ++i)
        rtf::insertPlaceholder(caret, rtf::Placeholder::SeatNumber);
    editor.selectAll();
    editor.copy();
    editor.moveCursor(QTextCursor::End);
    editor.paste();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("<Seat#>").repeated(8));
    EXPECT_EQ(rtf::fields(*editor.document()).size(), 4u);
    dialogs.answers = {MsgAnswer::No};
}

} // namespace
