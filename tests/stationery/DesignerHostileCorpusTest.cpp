// Every document of the hostile corpus brought into the designer by Insert Text: it goes in on a
// count of pages the limits judge, or is refused in a sentence and changes nothing; the stored piece
// keeps its bytes either way.
#include "DesignerFixture.h"
#include "rtf/DocumentLimits.h"
#include "rtf/HostileDocuments.h"

#include <QLabel>
#include <QRegularExpression>

#include <string>

namespace {

using namespace designertest;

// The corpus in slices, each run as a ctest entry of its own.
constexpr int InsertSlices = 2;

class HostileCorpusInsertTest : public DesignerTest, public ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(HostileCorpusInsertTest, EachDocumentGoesInOnItsPagesOrIsRefusedInWords)
{
    const QRegularExpression shownPage(QStringLiteral("^Page (\\d+) of (\\d+)$"));
    const QRegularExpression belowOne(QStringLiteral("(-\\d|\\b0 pages)"));
    const std::vector<stationerytest::HostileDocument> all = stationerytest::hostileCorpus();
    const QStringList stored = piece(50);
    auto window = open(50, 1, 0);
    type(*window, QStringLiteral("Kept"));
    for (size_t index = size_t(GetParam()); index < all.size(); index += InsertSlices) {
        const stationerytest::HostileDocument& hostile = all[index];
        SCOPED_TRACE(hostile.what);
        const QString path = userFile(QStringLiteral("sent.rtf"), hostile.rtf);
        // In place of what the editor holds, so a document at a limit still fits.
        window->editor().selectAll();
        const QString before = window->editor().toPlainText();
        dialogs.messages.clear();
        dialogs.files = {path};
        try {
            window->runCommand(QStringLiteral("btnText"));
        } catch (const std::exception& error) {
            ADD_FAILURE() << "uncaught: " << error.what();
        }
        const qsizetype pages = window->editor().laidOutPages();
        EXPECT_GE(pages, 1);
        EXPECT_LE(pages, rtf::Limits()[rtf::Limit::Pages]);
        // The status bar names a page the editor shows.
        const QString status = window->findChild<QWidget*>(QStringLiteral("txsStatus"))->findChild<QLabel*>()->text();
        const QRegularExpressionMatch shown = shownPage.match(status);
        ASSERT_TRUE(shown.hasMatch()) << qPrintable(status);
        EXPECT_GE(shown.captured(1).toInt(), 1) << qPrintable(status);
        EXPECT_LE(shown.captured(1).toInt(), shown.captured(2).toInt()) << qPrintable(status);
        for (const platform::MessageRequest& said : dialogs.messages) {
            EXPECT_TRUE(said.text.endsWith(QLatin1Char('.'))) << qPrintable(said.text);
            EXPECT_FALSE(said.text.contains(belowOne)) << qPrintable(said.text);
        }
        // Refused whole, nothing went in; else what went in (pictures past the room left out, and
        // named) goes again with one undo.
        if (dialogs.messages.size() == 1 && dialogs.lastText().startsWith(QStringLiteral("Can't import file: ") + path)) {
            EXPECT_EQ(window->editor().toPlainText(), before);
        } else {
            window->editor().undo();
            EXPECT_EQ(window->editor().toPlainText(), before);
        }
    }
    dialogs.answers = {MsgAnswer::No};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(piece(50), stored);
}

INSTANTIATE_TEST_SUITE_P(Slice, HostileCorpusInsertTest, ::testing::Range(0, InsertSlices),
                         [](const ::testing::TestParamInfo<int>& info) { return "Slice" + std::to_string(info.param); });
