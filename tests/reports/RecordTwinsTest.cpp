// Records whose names differ only in their blanks (two parties, checklists, stores or
// professionals the couple made) are one entry of the Reports window's criteria lists, shown as
// names show, and choosing it prints the rows of both; a name without a twin stays as it was.
#include "reports/frmReports.h"

#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/GridHelper.h"
#include "platform/TextValues.h"
#include "reports/ExportReading.h"
#include "reports/ExportWriters.h"
#include "reports/PageRecorder.h"
#include "reports/ReportViewer.h"
#include "reports/frmPreview.h"
#include "support/RecordingHost.h"
#include "support/WeddingFixture.h"

#include <QComboBox>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

using namespace Qt::StringLiterals;

namespace {

struct EditionAndLanguage {
    const char* product;
    const char* locale;
};

class ShippedCatalogueRecordTwins : public ::testing::TestWithParam<EditionAndLanguage> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QString::fromLatin1(GetParam().locale))); }
    void TearDown() override { QLocale::setDefault(previous); }
    QLocale previous;
};

// One criteria list: the entry whose row `row` lists the records, the twins as stored and as the
// list shows them, a name without a twin, and what each record's rows print.
struct TwinCase {
    const char* entry;
    int row;
    const char* label;
    QStringList stored; // empty: the list has no twins to join
    QString shown;
    QString single;
    QStringList printedByTwins;
    QString printedBySingle;
};

// Seeds the small wedding's twins: each twin and each single record with a row only it prints.
void seedTwins(CDBConnection& db, qint64 clark, qint64 dixon)
{
    const auto run = [&db](const QString& sql, const SqlParams& params = {}) {
        const DbResult done = db.exec(sql, params);
        ASSERT_TRUE(done) << qPrintable(done.message());
    };
    // Parties: the Clarks are invited to one twin, the Dixons to the other (Brunch has the Abbotts).
    for (const auto& [name, family] : {std::pair{u"Rehearsal\tDinner"_s, clark}, std::pair{u"Rehearsal  Dinner"_s, dixon}}) {
        run(u"INSERT INTO Parties (EventID, PartyName) VALUES (1, :n)"_s, {{u":n"_s, name}});
        const qint64 party = db.lastInsertId();
        run(u"INSERT INTO PartyDetails (PartyID, GroupID, FormalLabel, CasualLabel) "
            "SELECT :p, GroupID, FormalLabel, CasualLabel FROM PartyDetails WHERE GroupID = :g LIMIT 1"_s,
            {{u":p"_s, party}, {u":g"_s, family}});
        run(u"INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) "
            "SELECT :p, GuestID, -1, -1 FROM GuestNames WHERE GroupID = :g AND \"Type\" = 0"_s,
            {{u":p"_s, party}, {u":g"_s, family}});
    }
    // Checklists, each with a task of its own.
    for (const auto& [name, task] : {std::pair{u"Lund\u3000Tasks"_s, u"Book the hall"_s}, std::pair{u"Lund Tasks"_s, u"Order roses"_s},
                                     std::pair{u"Main"_s, u"Send invitations"_s}}) {
        run(u"INSERT INTO CheckLists (EventID, CheckListName) VALUES (1, :n)"_s, {{u":n"_s, name}});
        run(u"INSERT INTO CheckListItems (CheckListID, Item, \"Date\") VALUES (:c, :t, '2027-02-01')"_s,
            {{u":c"_s, db.lastInsertId()}, {u":t"_s, task}});
    }
    // Stores, each with a registry item of its own.
    run(u"INSERT INTO RegistryCategories (EventID, Category) VALUES (1, 'Kitchen')"_s);
    const qint64 kitchen = db.lastInsertId();
    for (const auto& [name, item] : {std::pair{u"Lund  Catering"_s, u"Teapot"_s}, std::pair{u"Lund Catering"_s, u"Toaster"_s},
                                     std::pair{u"Crate"_s, u"Blender"_s}}) {
        run(u"INSERT INTO Stores (Store) VALUES (:n)"_s, {{u":n"_s, name}});
        run(u"INSERT INTO Registry (CategoryID, Item, Rgstrd, StoreID) VALUES (:c, :i, 1, :s)"_s,
            {{u":c"_s, kitchen}, {u":i"_s, item}, {u":s"_s, db.lastInsertId()}});
    }
    // Professionals quoting for a category that needs them, each quote an item of its own.
    // Two categories that read the same, "Bloom" quoting under the second.
    run(u"INSERT INTO SPCategories (EventID, Category, VendorRequired) VALUES (1, 'Catering', -1)"_s);
    const qint64 catering = db.lastInsertId();
    run(u"INSERT INTO SPCategories (EventID, Category, VendorRequired) VALUES (1, 'Catering' || char(12288), -1)"_s);
    const qint64 cateringTwin = db.lastInsertId();
    for (const auto& [name, item] : {std::pair{u"Aaron\u2003Lund"_s, u"Cake"_s}, std::pair{u"Aaron\u200b Lund"_s, u"Pie"_s},
                                     std::pair{u"Bloom"_s, u"Roses"_s}}) {
        run(u"INSERT INTO Vendors (CategoryID, WorksheetType, CompanyName) VALUES (:c, 2, :n)"_s,
            {{u":c"_s, name == u"Bloom"_s ? cateringTwin : catering}, {u":n"_s, name}});
        run(u"INSERT INTO Items (VendorID, Item, Price, Qty) VALUES (:v, :i, 10000, 1)"_s, {{u":v"_s, db.lastInsertId()}, {u":i"_s, item}});
    }
    run(u"INSERT OR IGNORE INTO Events (EventID, EventName) VALUES (1, '')"_s);
    run(u"UPDATE Events SET EventName = 'Lee' || char(9) || 'Park Wedding' WHERE EventID = 1"_s);
}

TEST_P(ShippedCatalogueRecordTwins, eachTwinPairIsOneEntryThatPrintsTheRowsOfBoth)
{
    WeddingFixture wedding{QString::fromUtf8(GetParam().product)};
    CDBConnection& db = wedding.db();
    const auto familyOf = [&db](const char* last) {
        return db.value(u"SELECT GroupID FROM GuestNames WHERE GLName = :l"_s, {{u":l"_s, QString::fromLatin1(last)}}).toLongLong();
    };
    ASSERT_NO_FATAL_FAILURE(seedTwins(db, familyOf("Clark"), familyOf("Dixon")));
    const TwinCase cases[] = {
        {"Guest List - without notes", 0, "Party", {u"Rehearsal\tDinner"_s, u"Rehearsal  Dinner"_s}, u"Rehearsal Dinner"_s,
         u"Brunch"_s, {u"Clark"_s, u"Dixon"_s}, u"Abbott"_s},
        {"Checklist - Tabular", 0, "Checklist", {u"Lund\u3000Tasks"_s, u"Lund Tasks"_s}, u"Lund Tasks"_s, u"Main"_s,
         {u"Book the hall"_s, u"Order roses"_s}, u"Send invitations"_s},
        {"Gift Registry by Store", 0, "Store", {u"Lund  Catering"_s, u"Lund Catering"_s}, u"Lund Catering"_s, u"Crate"_s,
         {u"Teapot"_s, u"Toaster"_s}, u"Blender"_s},
        {"Wedding Pros - Estimates", 1, "Professional", {u"Aaron\u2003Lund"_s, u"Aaron\u200b Lund"_s}, u"Aaron Lund"_s, u"Bloom"_s,
         {u"Cake"_s, u"Pie"_s}, u"Roses"_s},
        // One wedding only: no twins, its stored tab shown as one blank, on the criteria line too.
        {"Budget Summary", 0, "Wedding", {}, u"Lee Park Wedding"_s, u"Lee Park Wedding"_s, {}, u"Wedding Lee Park Wedding"_s},
    };

    RecordingHost host;
    host.eventId = 1;
    host.dateFormat = QStringLiteral("MM/dd/yyyy");
    platform::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    QString paper;
    QString exported;
    frmReports::setPreviewShow([&](frmPreview& preview) {
        const QString pdf = dir.filePath(u"twins.pdf"_s);
        QString failed;
        ASSERT_TRUE(QMetaObject::invokeMethod(preview.report(), "writePdf", Qt::DirectConnection, Q_RETURN_ARG(QString, failed),
                                              Q_ARG(QString, pdf)));
        ASSERT_EQ(failed, QString());
        paper = pdfText(pdf);
        exported = reports::exporting::textOf(reports::recordPages(*preview.report()), {u"\t"_s, QString(), false});
    });
    frmReports window;
    window.Load();
    auto* list = window.findChild<QTableWidget*>(u"vsfReports"_s);
    for (const TwinCase& c : cases) {
        SCOPED_TRACE(c.entry);
        bool found = false;
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->item(row, grid::FirstColumn)->text() == QLatin1String(c.entry)) {
                list->setCurrentCell(row, grid::FirstColumn);
                found = true;
            }
        ASSERT_TRUE(found);
        auto* combo = window.findChild<QComboBox*>(u"cboParam(%1)"_s.arg(c.row));
        ASSERT_NE(combo, nullptr);
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i) {
            texts << combo->itemText(i);
            EXPECT_EQ(combo->itemText(i), text::singleBlanked(combo->itemText(i)));
        }
        EXPECT_EQ(texts.count(c.shown), 1) << qPrintable(texts.join(u'|'));
        EXPECT_EQ(texts.count(c.single), 1) << qPrintable(texts.join(u'|'));
        for (const QString& stored : c.stored)
            EXPECT_TRUE(stored == c.shown || !texts.contains(stored)) << qPrintable(stored);

        const auto choose = [&](const QString& text) {
            const int index = combo->findText(text);
            ASSERT_GE(index, 0) << qPrintable(text);
            combo->setCurrentIndex(index);
            emit combo->activated(index);
            paper.clear();
            exported.clear();
            window.PreviewReport();
            EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
            dialogs.messages.clear();
            EXPECT_EQ(window.composition().criteria, u"%1 %2"_s.arg(QLatin1String(c.label), text));
        };
        // The twins' entry prints the rows of each record behind it, on paper and in the export.
        ASSERT_NO_FATAL_FAILURE(choose(c.shown));
        for (const QString& printed : c.printedByTwins) {
            EXPECT_TRUE(paper.contains(printed)) << qPrintable(printed + u"\n"_s + paper);
            EXPECT_TRUE(exported.contains(printed)) << qPrintable(printed + u"\n"_s + exported);
        }
        if (!c.stored.isEmpty()) {
            EXPECT_FALSE(paper.contains(c.printedBySingle)) << qPrintable(paper);
            // The criteria line prints the name as the list shows it.
            EXPECT_TRUE(exported.contains(c.shown)) << qPrintable(exported);
        }
        // A name without a twin finds its own rows only.
        ASSERT_NO_FATAL_FAILURE(choose(c.single));
        EXPECT_TRUE(paper.contains(c.printedBySingle)) << qPrintable(paper);
        for (const QString& printed : c.printedByTwins)
            EXPECT_FALSE(paper.contains(printed)) << qPrintable(printed + u"\n"_s + paper);
        const int wild = combo->findText(u"*"_s);
        if (wild >= 0)
            combo->setCurrentIndex(wild);
    }
    frmReports::setPreviewShow({});
    // The twin categories chosen above restrict the professionals below to those of both.
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->item(row, grid::FirstColumn)->text() == QLatin1String("Wedding Pros - Estimates"))
            list->setCurrentCell(row, grid::FirstColumn);
    auto* category = window.findChild<QComboBox*>(u"cboParam(0)"_s);
    auto* professional = window.findChild<QComboBox*>(u"cboParam(1)"_s);
    const int catering = category->findText(u"Catering"_s);
    ASSERT_GE(catering, 0);
    int shownCatering = 0;
    for (int i = 0; i < category->count(); ++i)
        shownCatering += category->itemText(i).startsWith(u"Catering"_s) ? 1 : 0;
    EXPECT_EQ(shownCatering, 1);
    category->setCurrentIndex(catering);
    emit category->activated(catering);
    QStringList professionals;
    for (int i = 0; i < professional->count(); ++i)
        professionals << professional->itemText(i);
    EXPECT_EQ(professionals, (QStringList{u"*"_s, u"Aaron Lund"_s, u"Bloom"_s}));
    // Nothing stored was rewritten.
    EXPECT_EQ(db.value(u"SELECT count(*) FROM Stores WHERE Store = 'Lund  Catering'"_s).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Editions, ShippedCatalogueRecordTwins,
                         ::testing::Values(EditionAndLanguage{"Orvelle", "en_US"},
                                           EditionAndLanguage{edition::PrivateLabelProduct, "de_DE"}),
                         [](const auto& info) { return std::string(info.param.locale).substr(0, 2); });

} // namespace
