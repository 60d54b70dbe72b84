/*
 * Tests of the stationery window against a seeded wedding database. They check what its list of
 * pieces shows, how the preview draws a piece's document, page and margins, which stored documents
 * it refuses, and how the mail-merge names grid writes ticks and edits to StationeryText. Each
 * test opens the window through the fixture, chooses an entry by its exact text, and then drives
 * buttons, keys or modal dialogs. A modal dialog is answered by a QTimer::singleShot set up before
 * the call that opens it, because that call blocks until the dialog closes. Results are read both
 * from the widgets and from the database through rows().
 */
#include "platform/CardSpace.h"
#include "labels/NameGridModel.h"
#include "platform/DialogSeam.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmStationery.h"
#include "stationery/frmStationeryDesign.h"
#include "rtf/DocumentPictures.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"
#include "rtf/HostileDocuments.h"
#include "support/PdfPictures.h"
#include "support/RecordingHost.h"
#include "support/WeddingFixture.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTableView>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testsupport::control;

// The seeded wedding's Dinner (four invited families: Abbott, Baker and Dixon with somebody
// attending, Clark with nobody) with a "Wedding Invitations" piece on the "Classic" template (its
// guest-name field copied along) and a "Place Cards" piece made from scratch with no document.
class frmStationeryTest : public ::testing::Test {
protected:
    // Adds two pieces for the Dinner, sets the host's event and party, and leaves every test to
    // open the window itself through open().
    frmStationeryTest()
    {
        // The template id is spliced into the SQL as text, not bound. So "1" copies that
        // template's Document, while "NULL" gives a NULL TemplateID, and the coalesce then stores
        // an empty Document for the Place Cards piece.
        addPiece(1, QStringLiteral("1"));
        addPiece(7, QStringLiteral("NULL"));
        host.eventId = 1;
        host.currentParty = QStringLiteral("Dinner");
    }

    // ASSERT_TRUE inside this void helper returns only from the helper. A failed statement
    // therefore marks the test failed, names the SQL, and lets the caller run on.
    void exec(const QString& sql, const SqlParams& params = {})
    {
        const DbResult result = wedding.db().exec(sql, params);
        ASSERT_TRUE(result) << qPrintable(result.message()) << " in " << qPrintable(sql);
    }
    // A piece of type `type` for Dinner, taking the document and page of template `templateId`.
    void addPiece(int type, const QString& templateId)
    {
        // Sizes and margins are in twips. A twentieth of each gives the preview's points, so the
        // 12240 by 15840 page becomes 612 by 792 in the first test.
        exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, "
                            "BottomMargin, LeftMargin, RightMargin, Height, Width) SELECT :party, :type, %1, "
                            "coalesce((SELECT Document FROM StationeryTemplates WHERE TemplateID = %1), ''), "
                            "2160, 1440, 1080, 720, 15840, 12240")
                 .arg(templateId),
             {{QStringLiteral(":party"), wedding.dinner}, {QStringLiteral(":type"), type}});
    }
    // Each row's columns are joined with '|', so a two-column result reads like "5|-4". A failed
    // query is recorded with EXPECT and returns whatever rows were read before it.
    QStringList rows(const QString& sql, const SqlParams& params = {})
    {
        QStringList read;
        const DbResult result = wedding.db().forEachRow(sql, params, [&](const QSqlQuery& row) {
            QStringList values;
            for (int i = 0; i < row.record().count(); ++i)
                values << row.value(i).toString();
            read << values.join(QLatin1Char('|'));
        });
        EXPECT_TRUE(result) << qPrintable(result.message());
        return read;
    }
    // Each test adds at most one piece of a given type to the Dinner, so this finds the one
    // StationeryID the window's entries and names rows are compared against.
    qint64 pieceOf(int type)
    {
        return wedding.db()
            .value(QStringLiteral("SELECT StationeryID FROM StationerySetup WHERE PartyID = :p AND StationeryTypeID = :t"),
                   {{QStringLiteral(":p"), wedding.dinner}, {QStringLiteral(":t"), type}})
            .toLongLong();
    }

    // The window is sized and shown before Load, so the checks that measure layout, such as the
    // names grid's column widths, see a window that already has its geometry.
    std::unique_ptr<frmStationery> open()
    {
        auto window = std::make_unique<frmStationery>();
        window->setEventID(1);
        window->resize(1000, 700);
        window->show();
        window->Load();
        return window;
    }
    // The entries in list order. The tests compare order too, with Place Cards (Custom) listed
    // before Wedding Invitations (Classic).
    static QStringList entries(const frmStationery& window)
    {
        QStringList texts;
        auto* list = control<QListWidget>(window, QStringLiteral("lstStationery"));
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // The exact-match search must find a single entry. If it does not, the ASSERT fails the test
    // but returns only from here, and the caller carries on with whatever entry was current.
    static void choose(frmStationery& window, const QString& entry)
    {
        auto* list = control<QListWidget>(window, QStringLiteral("lstStationery"));
        const auto found = list->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << qPrintable(entry);
        list->setCurrentItem(found.front());
    }
    // The invitation stored as `stored`, then the window opened on it: the text its preview shows.
    QString shownWhenStored(const QString& stored)
    {
        exec(QStringLiteral("UPDATE StationerySetup SET Document = :doc WHERE StationeryTypeID = 1"), {{QStringLiteral(":doc"), stored}});
        dialogs.messages.clear();
        auto window = open();
        choose(*window, QStringLiteral("Wedding Invitations (Classic)"));
        return window->preview().toPlainText();
    }
    // Index 0 of tabPreview is the preview and index 1 the mail-merge names, which showNames
    // selects.
    static QTabWidget& tabs(const frmStationery& window) { return *control<QTabWidget>(window, QStringLiteral("tabPreview")); }
    static void showNames(frmStationery& window) { tabs(window).setCurrentIndex(1); }
    static QString count(const frmStationery& window) { return control<QLabel>(window, QStringLiteral("lblCount"))->text(); }
    // The lookup of every names row in model order, used to check which families a filter leaves
    // shown.
    static QStringList lookups(const frmStationery& window)
    {
        QStringList shown;
        for (const labels::NameRow& row : window.names().rows())
            shown << row.lookup;
        return shown;
    }

    WeddingFixture wedding;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
};

TEST_F(frmStationeryTest, EntriesNameTheStyleOrCustomAndTheDocumentDecidesTheMailMergeTab)
{
    // The Custom piece comes first in the list, so it is the piece chosen when the window opens.
    auto window = open();
    EXPECT_EQ(control<QComboBox>(*window, QStringLiteral("cboParties"))->currentText(), QStringLiteral("Dinner"));
    EXPECT_EQ(entries(*window), (QStringList{QStringLiteral("Place Cards (Custom)"), QStringLiteral("Wedding Invitations (Classic)")}));
    EXPECT_TRUE(host.tools[QStringLiteral("btnPrint")]);
    EXPECT_TRUE(host.tools[QStringLiteral("btnDelete")]);

    // The first entry: no template, no document.
    EXPECT_EQ(window->stationeryId(), pieceOf(7));
    // cmdSetup(1) stays off while the chosen piece has no template. cmdSetup(0), which other tests
    // use to open the designer, stays on.
    EXPECT_FALSE(control<QPushButton>(*window, QStringLiteral("cmdSetup(1)"))->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*window, QStringLiteral("cmdSetup(0)"))->isEnabled());
    EXPECT_TRUE(window->preview().document()->isEmpty());
    // The names tab is off while the document is empty. Once the Classic document with its
    // guest-name field is chosen, the tab is on.
    EXPECT_FALSE(tabs(*window).isTabEnabled(1));

    choose(*window, QStringLiteral("Wedding Invitations (Classic)"));
    EXPECT_TRUE(control<QPushButton>(*window, QStringLiteral("cmdSetup(1)"))->isEnabled());
    EXPECT_TRUE(tabs(*window).isTabEnabled(1));
    EXPECT_TRUE(window->preview().document()->toPlainText().contains(QStringLiteral("<Guest's Name Here>")));
    // The piece's own page and margins, at half size.
    EXPECT_EQ(window->preview().pageSize(), QSizeF(612, 792));
    // The stored margins are 1080 left, 2160 top, 720 right and 1440 bottom twips. Divided by
    // twenty they give QMarginsF(54, 108, 36, 72), in left, top, right, bottom order.
    EXPECT_EQ(window->preview().pageMargins(), QMarginsF(54, 108, 36, 72));
    EXPECT_EQ(window->preview().zoom(), 50);
}

TEST_F(frmStationeryTest, ThePreviewTakesNoTypingAndAPieceOnASheetShowsOneCardWithinItsInnerSpace)
{
    // A 5040 by 2880 twip label gives a 252 by 144 point card. With MultiplePerPage set, the Place
    // Cards preview takes the card as its page, in place of the piece's own 612 by 792, and uses
    // the card's inner margins.
    exec(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, ManufacturerID, TentCard, LabelHeight, LabelWidth) "
                        "VALUES (900, 1, -1, 2880, 5040)"));
    exec(QStringLiteral("UPDATE StationerySetup SET MultiplePerPage = -1, LabelID = 900 WHERE StationeryTypeID = 7"));
    auto window = open();
    EXPECT_EQ(window->preview().pageSize(), QSizeF(252, 144));
    EXPECT_EQ(window->preview().pageMargins(), platform::cardInnerMargins());

    choose(*window, QStringLiteral("Wedding Invitations (Classic)"));
    const QString before = window->preview().document()->toPlainText();
    window->preview().setFocus();
    window->preview().moveCursor(QTextCursor::End);
    // Typing, each deleting and moving key, and select-all followed by Backspace are all tried.
    // The text must come out as it was before.
    QTest::keyClicks(&window->preview(), QStringLiteral("typed"));
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home, Qt::Key_Delete})
        QTest::keyClick(&window->preview(), key);
    window->preview().selectAll();
    QTest::keyClick(&window->preview(), Qt::Key_Backspace);
    EXPECT_EQ(window->preview().document()->toPlainText(), before);
}

TEST_F(frmStationeryTest, AMissingSheetIsSaidAndTheWindowStaysUsable)
{
    // Label 987 has no row in LabelDefinitions, so loading the Place Cards piece cannot find its
    // sheet.
    exec(QStringLiteral("UPDATE StationerySetup SET MultiplePerPage = -1, LabelID = 987 WHERE StationeryTypeID = 7"));
    auto window = open();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("The sheet this stationery is printed on cannot be found.  Choose its "
                                                 "sheet again in the designer's Page Setup."));
    // Printing is off only while the piece with the missing sheet is chosen. Choosing the
    // invitation turns printing and the names tab back on.
    EXPECT_FALSE(host.tools[QStringLiteral("btnPrint")]);
    EXPECT_FALSE(tabs(*window).isTabEnabled(1));
    EXPECT_TRUE(control<QPushButton>(*window, QStringLiteral("cmdSetup(0)"))->isEnabled());
    choose(*window, QStringLiteral("Wedding Invitations (Classic)"));
    EXPECT_TRUE(host.tools[QStringLiteral("btnPrint")]);
    EXPECT_TRUE(tabs(*window).isTabEnabled(1));
}

// A stored piece whose paragraph is as long as a paragraph may be is shown; one a letter longer is
// refused with the limit's sentence and the preview stays empty, the stored piece as it was.
TEST_F(frmStationeryTest, APieceIsShownUpToTheLongestParagraphAndRefusedPastIt)
{
    // The limit is tried one letter under, exactly at it, and one letter over.
    const qsizetype most = rtf::Limits()[rtf::Limit::ParagraphCharacters];
    for (const qsizetype letters : {most - 1, most, most + 1}) {
        SCOPED_TRACE(letters);
        // The space after \rtf1 ends the control word and is not text. The paragraph therefore
        // holds exactly `letters` characters.
        const QString stored = QStringLiteral("{\\rtf1 %1\\par}").arg(QString(letters, QLatin1Char('a')));
        const QString shown = shownWhenStored(stored);
        if (letters <= most) {
            EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
            EXPECT_EQ(shown.count(QLatin1Char('a')), letters);
        } else {
            // The limit appears in the sentence with English digit grouping, as produced by
            // QLocale::toString.
            EXPECT_EQ(dialogs.lastText(), QStringLiteral("The document has a paragraph of more than %1 characters, more than "
                                                         "a stationery document may have.").arg(QLocale(QLocale::English).toString(most)));
            EXPECT_TRUE(shown.isEmpty());
        }
        // Whether the document is shown or refused, the stored document stays exactly as it was
        // written.
        EXPECT_EQ(rows(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryTypeID = 1")),
                  QStringList{stored});
    }
}

// Pictures each within the limits of one: as many pixels together as a document may hold are
// shown, a pixel more is refused with the sentence naming both figures, the preview left empty and
// the stored piece as it was.
TEST_F(frmStationeryTest, APieceIsShownUpToThePixelsOfAllItsPicturesAndRefusedPast)
{
    // Only the fourth and fifth shapes are used here. The one whose refusalHolds is zero is
    // expected to show three pictures, each as an object replacement character. The other is
    // expected to be refused with the sentence naming its total.
    const std::vector<stationerytest::HostileDocument> shapes = stationerytest::picturesAtTheBound();
    for (const stationerytest::HostileDocument* shape : {&shapes[3], &shapes[4]}) {
        SCOPED_TRACE(shape->what);
        const QString stored = QString::fromLatin1(shape->rtf);
        const QString shown = shownWhenStored(stored);
        if (*shape->refusalHolds == 0) {
            EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
            EXPECT_EQ(shown.count(QChar::ObjectReplacementCharacter), 3);
        } else {
            EXPECT_EQ(dialogs.lastText(), QStringLiteral("The pictures of the document have 33,554,433 pixels together, more "
                                                         "than the 33,554,432 pixels a stationery document may have; use fewer or smaller pictures."));
            EXPECT_TRUE(shown.isEmpty());
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryTypeID = 1")),
                  QStringList{stored});
    }
}

TEST_F(frmStationeryTest, AttendingListsFamiliesAttendingThisPartyAndTheCountFollowsEveryTick)
{
    // Clark's Carl attends the Brunch only: that is no reason to list Clark for the Dinner.
    exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending) SELECT :brunch, GuestID, -1 FROM GuestNames "
                        "WHERE GFName = 'Carl'"),
         {{QStringLiteral(":brunch"), wedding.brunch}});
    // Eight more families for the Dinner, nobody of them attending: twelve rows in all.
    for (int i = 1; i <= 8; ++i) {
        // Each of the eight families holds one guest. The family is listed for the Dinner and its
        // guest is invited as primary but not attending. Together with Abbott, Baker, Clark and
        // Dixon this makes twelve rows under the first name format.
        exec(QStringLiteral("INSERT INTO GroupIDs (Label) VALUES ('Family')"));
        const qint64 family = wedding.db().lastInsertId();
        exec(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GFName, GLName) VALUES (:f, 0, 'Guest', :last)"),
             {{QStringLiteral(":f"), family}, {QStringLiteral(":last"), QStringLiteral("Zeta%1").arg(i)}});
        const qint64 person = wedding.db().lastInsertId();
        exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (:p, :f)"),
             {{QStringLiteral(":p"), wedding.dinner}, {QStringLiteral(":f"), family}});
        exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) VALUES (:p, :g, -1, 0)"),
             {{QStringLiteral(":p"), wedding.dinner}, {QStringLiteral(":g"), person}});
    }
    auto window = open();
    choose(*window, QStringLiteral("Wedding Invitations (Classic)"));
    showNames(*window);
    // Every new row starts ticked, so the count label shows the row count before anything is
    // clicked.
    ASSERT_EQ(window->names().rowCount(), 12);
    // New rows are ticked by the column's default: counted on load.
    EXPECT_EQ(count(*window), QStringLiteral("12"));
    // In this test cmdSelect(1) unticks every shown row and cmdSelect(0) ticks them again. Print =
    // -1 is the stored tick.
    control<QPushButton>(*window, QStringLiteral("cmdSelect(1)"))->click();
    EXPECT_EQ(count(*window), QStringLiteral("0"));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM StationeryText WHERE Print = -1")), QStringList{QStringLiteral("0")});
    control<QPushButton>(*window, QStringLiteral("cmdSelect(0)"))->click();
    EXPECT_EQ(count(*window), QStringLiteral("12"));

    // A single tick is written at once and counted.
    auto& model = window->names();
    // A tick changed through the model is written at once. The count drops to 11, and that row's
    // lookup becomes the only one stored with Print = 0.
    ASSERT_TRUE(model.setData(model.index(0, NameGridModel::columnOf(QStringLiteral("Print"))), Qt::Unchecked,
                              Qt::CheckStateRole));
    EXPECT_EQ(count(*window), QStringLiteral("11"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Lookup FROM StationeryText WHERE Print = 0")), QStringList{model.rows()[0].lookup});

    // optFormat(1) leaves only the three families with somebody attending the Dinner. Clark, whose
    // Carl attends only the Brunch, and the Zeta families are left out.
    control<QRadioButton>(*window, QStringLiteral("optFormat(1)"))->click();
    ASSERT_EQ(window->names().rowCount(), 3);
    for (const QString& lookup : lookups(*window))
        EXPECT_FALSE(lookup.contains(QStringLiteral("Clark")) || lookup.contains(QStringLiteral("Zeta"))) << qPrintable(lookup);
    // Select All ticks only the rows shown.
    control<QPushButton>(*window, QStringLiteral("cmdSelect(1)"))->click();
    // The shown rows now count none, while nine rows in StationeryText still carry Print = -1.
    // That is one for each of the nine rows the filter hides.
    EXPECT_EQ(count(*window), QStringLiteral("0"));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM StationeryText WHERE Print = -1")), QStringList{QStringLiteral("9")});
    // Changing the filter regenerates the rows: the unfrozen ones are ticked again.
    control<QRadioButton>(*window, QStringLiteral("optFormat(0)"))->click();
    // Back on the first filter all twelve rows return, and the count shows twelve again.
    EXPECT_EQ(window->names().rowCount(), 12);
    EXPECT_EQ(count(*window), QStringLiteral("12"));
}

TEST_F(frmStationeryTest, ANameOfSeveralLinesIsEditedWholeAndWrittenAtOnce)
{
    auto window = open();
    choose(*window, QStringLiteral("Wedding Invitations (Classic)"));
    showNames(*window);
    ASSERT_EQ(window->names().rowCount(), 4);
    auto* grid = control<QTableView>(*window, QStringLiteral("vsfNames"));
    // The Search column is headed "Look Up" and the Text column "Name".
    EXPECT_EQ(window->names().headerData(NameGridModel::columnOf(QStringLiteral("Search")), Qt::Horizontal, Qt::DisplayRole),
              QVariant(QStringLiteral("Look Up")));
    EXPECT_EQ(window->names().headerData(NameGridModel::columnOf(QStringLiteral("Text")), Qt::Horizontal, Qt::DisplayRole),
              QVariant(QStringLiteral("Name")));
    const QModelIndex name = window->names().index(0, NameGridModel::columnOf(QStringLiteral("Text")));
    const QString lookup = window->names().rows()[0].lookup;
    grid->setCurrentIndex(name);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    // The name is edited in a QPlainTextEdit named txtNameEditor, so a name may hold several
    // lines.
    auto* editor = grid->findChild<QPlainTextEdit*>(QStringLiteral("txtNameEditor"));
    ASSERT_NE(editor, nullptr);
    editor->setPlainText(QStringLiteral("The Abbotts\nAnd Friends"));
    // Moving to another row ends the edit.
    grid->setCurrentIndex(window->names().index(1, NameGridModel::columnOf(QStringLiteral("Text"))));
    // Moving the current index to another row commits the edit. The line break is stored as
    // "\r\n".
    EXPECT_EQ(rows(QStringLiteral("SELECT Label FROM StationeryText WHERE Lookup = :l"), {{QStringLiteral(":l"), lookup}}),
              QStringList{QStringLiteral("The Abbotts\r\nAnd Friends")});

    // An edit still open when the window closes is stored too.
    QTest::keyClick(grid, Qt::Key_F2);
    // An earlier editor may still be a child of the grid, so the visible one is taken as the
    // editor now open on the second row.
    editor = nullptr;
    for (QPlainTextEdit* open : grid->findChildren<QPlainTextEdit*>(QStringLiteral("txtNameEditor")))
        if (open->isVisible())
            editor = open;
    ASSERT_NE(editor, nullptr);
    editor->setPlainText(QStringLiteral("Last words"));
    // Closing the window with the editor still open must store its text.
    window->close();
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM StationeryText WHERE Label = 'Last words'")),
              QStringList{QStringLiteral("1")});
}

// The mail merge's names beside a long look-up: each name is on screen whole, the look-up column
// giving way as far as its heading.
TEST_F(frmStationeryTest, TheMergedNameIsOnScreenWholeBesideALongLookUp)
{
    // A long first and last name gives one family a look-up wider than the grid has room for
    // beside the names.
    ASSERT_TRUE(wedding.db().exec(QStringLiteral("UPDATE GuestNames SET GFName = 'Maximiliana-Josefina', "
                                                 "GLName = 'de la Torre y Fernández de Córdoba' WHERE GFName = 'Anna'")));
    auto window = open();
    choose(*window, QStringLiteral("Wedding Invitations (Classic)"));
    showNames(*window);
    auto* grid = control<QTableView>(*window, QStringLiteral("vsfNames"));
    // Pending events are run so that the grid's columns have been sized before they are measured.
    QCoreApplication::processEvents();
    const int text = NameGridModel::columnOf(QStringLiteral("Text"));
    const int search = NameGridModel::columnOf(QStringLiteral("Search"));
    int widest = 0;
    int longestLookup = 0;
    for (const labels::NameRow& row : window->names().rows()) {
        for (const QString& line : row.label.split(QStringLiteral("\r\n")))
            widest = std::max(widest, grid->fontMetrics().horizontalAdvance(line));
        longestLookup = std::max(longestLookup, grid->fontMetrics().horizontalAdvance(row.lookup));
    }
    // The widest look-up and the widest name line together exceed the space from the Search column
    // to the viewport's right edge. So the two columns must share that space, and the checks below
    // mean something.
    ASSERT_GT(longestLookup + widest, grid->viewport()->width() - grid->columnViewportPosition(search))
        << "both fit whole: nothing to share";
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    // The margin is counted on both sides of the cell: the focus frame's horizontal margin plus
    // one pixel, each side.
    const int cellMargins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    // Every line of every name must end within the viewport, with no horizontal scrolling. The
    // look-up column may narrow, but never below its heading's size hint.
    EXPECT_LE(grid->columnViewportPosition(text) + cellMargins + widest, grid->viewport()->width()) << "the name is cut";
    EXPECT_GE(grid->columnWidth(search), grid->horizontalHeader()->sectionSizeHint(search));
}

TEST_F(frmStationeryTest, AnotherPieceShowsItsOwnNamesAndTicksStayWithTheirPiece)
{
    // A third piece, Reception Cards from template 5, is listed as "Reception Cards (Reception)".
    addPiece(4, QStringLiteral("5"));
    auto window = open();
    choose(*window, QStringLiteral("Wedding Invitations (Classic)"));
    showNames(*window);
    ASSERT_EQ(window->names().rowCount(), 4);
    control<QPushButton>(*window, QStringLiteral("cmdSelect(1)"))->click();

    // Choosing another piece returns to the preview tab and empties the names. They are built
    // again, for that piece, only once the names tab is shown.
    choose(*window, QStringLiteral("Reception Cards (Reception)"));
    EXPECT_EQ(tabs(*window).currentIndex(), 0);
    EXPECT_EQ(window->names().rowCount(), 0);
    showNames(*window);
    ASSERT_EQ(window->names().rowCount(), 4);
    for (const labels::NameRow& row : window->names().rows())
        EXPECT_EQ(row.pieceId, pieceOf(4));
    EXPECT_EQ(count(*window), QStringLiteral("4"));
    control<QPushButton>(*window, QStringLiteral("cmdSelect(0)"))->click();
    // The invitation's four rows were unticked, so they sum to 0. The reception's four ticked rows
    // sum to -4, at -1 each, which shows each tick stays with its own piece.
    EXPECT_EQ(rows(QStringLiteral("SELECT StationeryID, sum(Print) FROM StationeryText GROUP BY StationeryID ORDER BY 1")),
              (QStringList{QStringLiteral("%1|0").arg(pieceOf(1)), QStringLiteral("%1|-4").arg(pieceOf(4))}));
}

TEST_F(frmStationeryTest, DeletingTheLastPieceClearsTheWindowAndAddEnablesItAgain)
{
    auto window = open();
    choose(*window, QStringLiteral("Wedding Invitations (Classic)"));
    showNames(*window);
    ASSERT_EQ(window->names().rowCount(), 4);

    // Answering No keeps the piece, and both entries stay listed.
    dialogs.answers.push_back(platform::MsgAnswer::No);
    window->Delete();
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("Are you sure that you want to delete the stationery named Wedding Invitations (Classic)?"));
    EXPECT_EQ(entries(*window).size(), 2);

    dialogs.answers.push_back(platform::MsgAnswer::Yes);
    // Deleting the invitation also removes its StationeryText rows.
    window->Delete();
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM StationeryText")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(entries(*window), QStringList{QStringLiteral("Place Cards (Custom)")});
    dialogs.answers.push_back(platform::MsgAnswer::Yes);
    window->Delete();
    EXPECT_TRUE(entries(*window).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM StationerySetup")), QStringList{QStringLiteral("0")});
    EXPECT_FALSE(host.tools[QStringLiteral("btnDelete")]);
    EXPECT_FALSE(host.tools[QStringLiteral("btnPrint")]);
    EXPECT_FALSE(tabs(*window).isTabEnabled(1));
    EXPECT_EQ(window->names().rowCount(), 0);
    EXPECT_TRUE(window->preview().document()->isEmpty());
    EXPECT_FALSE(control<QGroupBox>(*window, QStringLiteral("vseFormat(0)"))->isEnabledTo(control<QWidget>(*window, QStringLiteral("vseNames"))));
    EXPECT_FALSE(control<QPushButton>(*window, QStringLiteral("cmdConfigure"))->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*window, QStringLiteral("cmdSetup(0)"))->isEnabled());
    // With no piece left, Delete asks nothing. The three messages are the three questions answered
    // above.
    window->Delete(); // nothing left to ask about
    EXPECT_EQ(dialogs.messages.size(), 3u);

    // Add opens a modal dialog. The timer types the paper name "place cards" and confirms with
    // cmdButton(0). The piece created is the type-7 one listed as "Place Cards (Custom)".
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        control<QComboBox>(*dialog, QStringLiteral("cboPaperNames"))->setEditText(QStringLiteral("place cards"));
        control<QPushButton>(*dialog, QStringLiteral("cmdButton(0)"))->click();
    });
    window->Add();
    EXPECT_EQ(entries(*window), QStringList{QStringLiteral("Place Cards (Custom)")});
    EXPECT_EQ(window->stationeryId(), pieceOf(7));
    EXPECT_TRUE(host.tools[QStringLiteral("btnDelete")]);
    EXPECT_TRUE(host.tools[QStringLiteral("btnPrint")]);
    EXPECT_TRUE(control<QGroupBox>(*window, QStringLiteral("vseFormat(0)"))->isEnabledTo(control<QWidget>(*window, QStringLiteral("vseNames"))));
}

// cmdSetup(0) opens the designer modally on the chosen piece. The timer types into it, saves with
// btnSave and closes it. The window then shows the saved text and keeps the same piece chosen.
TEST_F(frmStationeryTest, AfterEditingInTheDesignerThePreviewShowsTheSavedText)
{
    auto window = open();
    choose(*window, QStringLiteral("Place Cards (Custom)"));
    QTimer::singleShot(0, [] {
        auto* designer = qobject_cast<frmStationeryDesign*>(QApplication::activeModalWidget());
        ASSERT_NE(designer, nullptr);
        designer->editor().setFocus();
        QTest::keyClicks(&designer->editor(), QStringLiteral("Table for two"));
        designer->runCommand(QStringLiteral("btnSave"));
        designer->close();
    });
    control<QPushButton>(*window, QStringLiteral("cmdSetup(0)"))->click();
    EXPECT_EQ(entries(*window), (QStringList{QStringLiteral("Place Cards (Custom)"), QStringLiteral("Wedding Invitations (Classic)")}));
    EXPECT_EQ(window->stationeryId(), pieceOf(7));
    EXPECT_EQ(window->preview().document()->toPlainText(), QStringLiteral("Table for two"));
    // The saved text has no guest-name field, so the names tab stays off.
    EXPECT_FALSE(tabs(*window).isTabEnabled(1));
}

// In the designer, the Modern row's column 1 is clicked. The single Yes answers the question that
// follows. The piece keeps its id, its entry is renamed, and it takes template 2's document.
TEST_F(frmStationeryTest, SelectTemplateRebuildsTheListAndKeepsThePieceChosen)
{
    auto window = open();
    choose(*window, QStringLiteral("Wedding Invitations (Classic)"));
    const qint64 invitation = window->stationeryId();
    const QString classic = window->preview().document()->toPlainText();
    QTimer::singleShot(0, [] {
        auto* designer = qobject_cast<frmStationeryDesign*>(QApplication::activeModalWidget());
        ASSERT_NE(designer, nullptr);
        auto* list = control<QTableWidget>(*designer, QStringLiteral("vsfTemplates"));
        const auto found = list->findItems(QStringLiteral("Modern"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        const QRect tick = list->visualItemRect(list->item(found.front()->row(), 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, tick.center());
        designer->close();
    });
    dialogs.answers = {platform::MsgAnswer::Yes};
    control<QPushButton>(*window, QStringLiteral("cmdSetup(1)"))->click();
    EXPECT_EQ(entries(*window), (QStringList{QStringLiteral("Place Cards (Custom)"), QStringLiteral("Wedding Invitations (Modern)")}));
    EXPECT_EQ(window->stationeryId(), invitation);
    EXPECT_EQ(control<QListWidget>(*window, QStringLiteral("lstStationery"))->currentItem()->text(),
              QStringLiteral("Wedding Invitations (Modern)"));
    // The preview shows the document the new template gave the piece.
    EXPECT_NE(window->preview().document()->toPlainText(), classic);
    EXPECT_EQ(rows(QStringLiteral("SELECT TemplateID FROM StationerySetup WHERE StationeryID = :id"),
                   {{QStringLiteral(":id"), invitation}}),
              QStringList{QStringLiteral("2")});
}

// In the Configure dialog, optGenerate(1) is chosen and confirmed with cmdButton(0). This builds
// the rows again, one for each invited person in place of one for each family.
TEST_F(frmStationeryTest, ConfigureNameFormatWithOkRegeneratesTheRowsPerPerson)
{
    auto window = open();
    choose(*window, QStringLiteral("Wedding Invitations (Classic)"));
    showNames(*window);
    ASSERT_EQ(window->names().rowCount(), 4);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        control<QRadioButton>(*dialog, QStringLiteral("optGenerate(1)"))->click();
        control<QPushButton>(*dialog, QStringLiteral("cmdButton(0)"))->click();
    });
    control<QPushButton>(*window, QStringLiteral("cmdConfigure"))->click();
    // Dinner invites nine persons of the four families (Dot is not invited).
    EXPECT_GT(window->names().rowCount(), 4);
    // The regenerated rows start ticked, so the count equals the number of rows.
    EXPECT_EQ(count(*window), QString::number(window->names().rowCount()));
}


// A picture fixed on the piece's page shows in the preview at its place, and there it is only
// shown: a drag neither selects nor moves it.
TEST_F(frmStationeryTest, ThePreviewShowsAFixedPictureAtItsPlaceAndLeavesItThere)
{
    // The stored document holds one line of text and one picture fixed at (100, 150), 120 by 60
    // points in size. The picture is a green 160 by 80 PNG placed at that size, and the document
    // is written in the form the database stores.
    rtf::Document document;
    QTextCursor(document.body.get()).insertText(QStringLiteral("Table for two"));
    rtf::FixedPicture fixed;
    fixed.position = {100, 150};
    fixed.size = {120, 60};
    fixed.name = rtf::addPicture(*document.body, testsupport::pngOf(160, 80, QColor(0, 128, 0)), fixed.size).name();
    document.fixedPictures.push_back(fixed);
    exec(QStringLiteral("UPDATE StationerySetup SET Document = :d WHERE StationeryID = :s"),
         {{QStringLiteral(":d"), rtf::writeStored(document)}, {QStringLiteral(":s"), pieceOf(7)}});

    auto window = open();
    choose(*window, QStringLiteral("Place Cards (Custom)"));
    PagedTextEdit& preview = window->preview();
    ASSERT_NE(preview.fixedPictures(), nullptr);
    ASSERT_EQ(preview.fixedPictures()->fixedPictures.size(), 1u);
    const rtf::FixedPicture& shown = preview.fixedPictures()->fixedPictures.front();
    EXPECT_EQ(shown.page, 0);
    EXPECT_EQ(shown.position, fixed.position);
    EXPECT_EQ(shown.size, fixed.size);

    // The green area of the grabbed viewport must match the picture's corners as mapped to the
    // view, within 2 pixels. QRect's right and bottom are inclusive, hence the +1.
    const QRect green = testsupport::boundsOf(preview.viewport()->grab().toImage(), testsupport::isGreen);
    const QPointF from = preview.documentToView(fixed.position);
    const QPointF to = preview.documentToView(fixed.position + QPointF(fixed.size.width(), fixed.size.height()));
    EXPECT_NEAR(green.left(), from.x(), 2);
    EXPECT_NEAR(green.top(), from.y(), 2);
    EXPECT_NEAR(green.right() + 1, to.x(), 2);
    EXPECT_NEAR(green.bottom() + 1, to.y(), 2);

    // A drag from the picture's middle, 40 across and 30 down. `shown` refers into the preview's
    // own list, so reading its position afterwards shows whether the drag moved the picture.
    const QPoint middle = ((from + to) / 2).toPoint();
    QTest::mousePress(preview.viewport(), Qt::LeftButton, {}, middle);
    QTest::mouseMove(preview.viewport(), middle + QPoint(40, 30));
    QTest::mouseRelease(preview.viewport(), Qt::LeftButton, {}, middle + QPoint(40, 30));
    EXPECT_EQ(preview.selectedPicture(), -1);
    EXPECT_EQ(shown.position, fixed.position);
}

} // namespace
