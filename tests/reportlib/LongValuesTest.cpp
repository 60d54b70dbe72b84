// The guest and checklist reports on the small wedding (see WeddingFixture.h) given the longest
// values its columns hold: on paper every printed value reads whole inside its box, whether its
// box grows, wraps or has to print it smaller, and nothing prints below 6 points.
#include "platform/TextMeasure.h"
#include "reportlib/CatalogueRun.h"
#include "reportlib/PdfText.h"
#include "reportlib/PrintedGaps.h"
#include "support/WeddingFixture.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace reportlib;

namespace {

// A text of exactly `length` characters: `start`, then words of `filler` up to the length.
QString longText(const QString& start, int length, const QString& filler = QStringLiteral(" and more"))
{
    QString text = start;
    while (text.size() < length)
        text += filler;
    return text.left(length);
}

class LongValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto set = [this](const char* sql, const SqlParams& params) {
            ASSERT_TRUE(wedding.db().exec(QString::fromLatin1(sql), params)) << sql;
        };
        // Names fill their 50 letters.
        set("UPDATE GroupIDs SET \"E-Mail\" = :mail, HPhone = :phone, WPhone = :phone, Category = :category, Notes = :notes",
            {{QStringLiteral(":mail"), mail},
             {QStringLiteral(":phone"), QStringLiteral("(555) 555-0123 x9")},
             {QStringLiteral(":category"), longText(QStringLiteral("Friends of the family from the old neighbourhood"), 120)},
             {QStringLiteral(":notes"), longText(QStringLiteral("Needs a ground-floor room"), 255)}});
        set("UPDATE GuestNames SET GLName = :last, GFName = :first WHERE GLName = 'Abbott'",
            {{QStringLiteral(":last"), QStringLiteral("Featherstonehaugh-Cholmondeley-Wolstenholme-Ffoulk")},
             {QStringLiteral(":first"), QStringLiteral("Maximilianus-Bartholomew-Alexander-Constantinopoli")}});
        set("UPDATE PartyDetails SET FormalLabel = :label, CasualLabel = :label, RSVPNote = :note",
            {{QStringLiteral(":label"), QStringLiteral("Mr. and Mrs. Maximilianus Featherstonehaugh-Cholmondeley\n"
                                                      "1234 Long Meadow Lane, Apartment 567\nSpringfield, IL 62701")},
             {QStringLiteral(":note"), longText(QStringLiteral("Arriving late from the airport"), 200)}});
        set("UPDATE Parties SET Address = :address, GivenBy = :by, Notes = :notes",
            {{QStringLiteral(":address"), QStringLiteral("The Grand Old Assembly Rooms\n1234 Long Street Name Boulevard")},
             {QStringLiteral(":by"), longText(QStringLiteral("The parents of the bride"), 60)},
             {QStringLiteral(":notes"), longText(QStringLiteral("Dress code: black tie"), 255)}});
        set("UPDATE Menu SET MenuItem = :item || MenuItem", {{QStringLiteral(":item"), longText(QStringLiteral("Slow-roasted"), 200)}});
        set("INSERT INTO CheckLists (CheckListID, EventID, CheckListName) VALUES (1, 1, 'Main')", {});
        set("INSERT INTO CheckListItems (CheckListID, Item, \"Date\", \"Time\", AssignedTo) VALUES (1, :item, '2027-02-01', '10:00:00', :who)",
            {{QStringLiteral(":item"), longText(QStringLiteral("Book the hall"), 180)}, {QStringLiteral(":who"), longText(QStringLiteral("Bride"), 50)}});
    }

    // An e-mail address is one word of 75 letters.
    const QString mail = longText(QStringLiteral("zoe.henderson@mail.example"), 71, QStringLiteral("x")) + QStringLiteral(".net");
    WeddingFixture wedding;
};

} // namespace

TEST_F(LongValues, everyPrintedValueOfTheGuestAndChecklistReportsReadsWholeOnPaper)
{
    for (const char* name : {"Guest List - with notes", "Guest List - without notes", "RSVPs - One-line", "RSVPs - Detailed",
                             "Guest Menu Selections", "Party Statistics", "Checklist - Tabular", "Guest Party Attendance",
                             "Table Assignments By Table"}) {
        SCOPED_TRACE(name);
        auto report = cataloguerun::ranReport(name, wedding);
        ASSERT_NE(report, nullptr);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        ASSERT_EQ(report->writePdf(pdf), QString());
        const auto words = pdftext::words(pdf);
        const QStringList notWhole = pdftext::textsNotWhole(report->pageModel(), words);
        EXPECT_TRUE(notWhole.isEmpty()) << qPrintable(notWhole.join(QLatin1Char('\n')));
        // The long e-mail address breaks after its punctuation, not at any letter.
        for (const pdftext::Word& word : words) {
            if (word.text.startsWith(QLatin1String("zoe.")) && word.text != mail) {
                EXPECT_TRUE(word.text.endsWith(QLatin1Char('@')) || word.text.endsWith(QLatin1Char('.'))) << qPrintable(word.text);
            }
        }
        // A value that fills its box still keeps a blank's width from the next one.
        for (const Page& page : report->pageModel().pages) {
            const QStringList touching = printedgaps::neighboursCloserThanASpace(page, *report->pageModel().measure);
            EXPECT_TRUE(touching.isEmpty()) << qPrintable(touching.join(QLatin1Char('\n')));
        }
        // Nothing prints below 6 points: an unturned word's box is as tall as its font's size and a
        // little more.
        double smallest = 100;
        QString smallestWord;
        for (const pdftext::Word& word : words) {
            const auto& items = report->pageModel().pages[size_t(word.page)].items;
            const bool turned = std::any_of(items.begin(), items.end(), [&](const PageItem& item) {
                return item.angle != 0 && item.rect.left.toPoints() <= word.left + 1 && word.left < item.rect.right().toPoints() + 1
                       && item.rect.top.toPoints() <= word.top + 1 && word.top < item.rect.bottom().toPoints() + 1;
            });
            if (!turned && word.bottom - word.top < smallest) {
                smallest = word.bottom - word.top;
                smallestWord = word.text;
            }
        }
        EXPECT_GE(smallest, 6.0) << qPrintable(smallestWord);
    }
}
