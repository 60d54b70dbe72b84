#include "names/NamesFixture.h"
#include "names/StoredNames.h"

#include <QProcess>

using namespace namestest;

namespace {

// A wedding as the previous build left it: a couple whose imported partners have no casual name
// (stored "Anders and Ångström "), a couple split off "Mr. and Mrs." whose partner has no first
// name, and an envelope's name rows, one of them frozen with the text the user typed.
class StoredNames : public NamesDb {
protected:
    qint64 wedding = addEvent();
    qint64 party = addParty(wedding, QStringLiteral("Reception"));
    qint64 anders = 0;
    qint64 smiths = 0;
    qint64 andersEntry = 0;
    qint64 smithsEntry = 0;
    qint64 envelope = 0;
    static constexpr const char* Stale = "Anders and Ångström ";

    void SetUp() override
    {
        anders = addFamily();
        const qint64 a = addPerson(anders, 0, {QStringLiteral("Mr."), QStringLiteral("Anders"), QStringLiteral("Ångström"), QString(), QString()});
        const qint64 m = addPerson(anders, 1, {QStringLiteral("Mrs."), QStringLiteral("Maja"), QStringLiteral("Ångström"), QString(), QString()});
        andersEntry = invite(party, anders, {a, m});
        smiths = addFamily();
        const qint64 j = addPerson(smiths, 0, {QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith"), QString(), QString()});
        const qint64 s = addPerson(smiths, 1, {QStringLiteral("Mrs."), QString(), QStringLiteral("Smith"), QString(), QString()});
        smithsEntry = invite(party, smiths, {j, s});
        run(QStringLiteral("UPDATE GroupIDs SET Label = :stale"), {{QStringLiteral(":stale"), QString::fromUtf8(Stale)}});
        run(QStringLiteral("UPDATE PartyDetails SET FormalLabel = :stale, CasualLabel = :stale"),
            {{QStringLiteral(":stale"), QString::fromUtf8(Stale)}});
        run(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID, LabelConfiguration, Separator, ShowChildNamesAs) "
                           "VALUES (:p, 1, :o, 'and', 'Family')"),
            {{QStringLiteral(":p"), party}, {QStringLiteral(":o"), option::PerFamily | option::FirstNames | option::LastNames}});
        envelope = db->lastInsertId();
        run(QStringLiteral("INSERT INTO EnvelopeText (EnvelopeID, PartyGroupID, GuestID, Lookup, Label, Freeze) "
                           "VALUES (:e, :a, '1;2', 'Ångström, Anders', :stale, 0), "
                           "(:e, :s, '3;4', 'Smith, John', 'The Smiths, as typed', -1)"),
            {{QStringLiteral(":e"), envelope}, {QStringLiteral(":a"), andersEntry}, {QStringLiteral(":s"), smithsEntry},
             {QStringLiteral(":stale"), QString::fromUtf8(Stale)}});
    }

    int version() { return db->value(QStringLiteral("PRAGMA user_version")).toInt(); }
    QString envelopeLabel(qint64 entry)
    {
        return db->value(QStringLiteral("SELECT group_concat(Label, '|') FROM EnvelopeText WHERE PartyGroupID = :pg"),
                         {{QStringLiteral(":pg"), entry}})
            .toString();
    }
    // Every composed name the file stores, in one text.
    QString storedNames()
    {
        return label(anders) + u'|' + label(smiths) + u'|' + formal(andersEntry) + u'|' + casual(andersEntry) + u'|'
            + formal(smithsEntry) + u'|' + casual(smithsEntry) + u'|' + envelopeLabel(andersEntry) + u'|'
            + envelopeLabel(smithsEntry);
    }
    void expectRecomposed()
    {
        EXPECT_EQ(label(anders), QStringLiteral("Anders and Maja Ångström") + Address);
        EXPECT_EQ(label(smiths), QStringLiteral("John and Mrs. Smith") + Address);
        EXPECT_EQ(formal(andersEntry), QStringLiteral("Mr. and Mrs. Anders Ångström") + Address + QStringLiteral("\r\nUSA"));
        EXPECT_EQ(casual(andersEntry), QStringLiteral("Anders and Maja Ångström"));
        EXPECT_EQ(formal(smithsEntry), QStringLiteral("Mr. and Mrs. John Smith") + Address + QStringLiteral("\r\nUSA"));
        EXPECT_EQ(casual(smithsEntry), QStringLiteral("John and Mrs. Smith"));
        EXPECT_EQ(envelopeLabel(andersEntry), QStringLiteral("Anders and Maja Ångström"));
        EXPECT_EQ(envelopeLabel(smithsEntry), QStringLiteral("The Smiths, as typed"));
        EXPECT_EQ(version(), ComposedNamesVersion);
    }
};

} // namespace

TEST_F(StoredNames, AFileOfAnEarlierBuildIsRecomposedOnceKeepingFrozenRows)
{
    ASSERT_EQ(version(), 0);
    const Recomposition first = recomposeStoredNamesOnce(*db, wedding);
    ASSERT_TRUE(succeeded(first.result));
    EXPECT_TRUE(first.ran);
    expectRecomposed();

    // Marked: the next opening leaves what is stored alone, whatever it is.
    run(QStringLiteral("UPDATE PartyDetails SET CasualLabel = 'changed since' WHERE PartyGroupID = :pg"),
        {{QStringLiteral(":pg"), andersEntry}});
    const Recomposition second = recomposeStoredNamesOnce(*db, wedding);
    ASSERT_TRUE(succeeded(second.result));
    EXPECT_FALSE(second.ran);
    EXPECT_EQ(casual(andersEntry), QStringLiteral("changed since"));
}

TEST_F(StoredNames, AFailurePartWayLeavesTheFileAsItWasToBeRecomposedNextTime)
{
    const QString before = storedNames();
    // The disk gives out at the last step, the name rows of the envelope.
    run(QStringLiteral("CREATE TEMP TRIGGER FailEnvelopeText BEFORE INSERT ON EnvelopeText "
                       "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    const Recomposition failed = recomposeStoredNamesOnce(*db, wedding);
    EXPECT_FALSE(failed.result.ok());
    EXPECT_FALSE(failed.ran);
    EXPECT_EQ(storedNames(), before);
    EXPECT_EQ(version(), 0);
    run(QStringLiteral("DROP TRIGGER FailEnvelopeText"));
    ASSERT_TRUE(succeeded(recomposeStoredNamesOnce(*db, wedding).result));
    expectRecomposed();
}

// The program killed after each step of the recomposition: the next opening finds the file whole
// as the earlier build left it, and recomposes it then.
TEST_F(StoredNames, KilledAfterAnyStepTheNextOpeningFindsTheFileWhole)
{
    const QString before = storedNames();
    db.reset();
    for (const char* step : {"blanks", "labels", "party", "rows"}) {
        SCOPED_TRACE(step);
        QProcess helper;
        helper.start(QStringLiteral(ORV_RECOMPOSE_HELPER),
                     {QStringLiteral("recompose-kill"), folder.databasePath(), QString::number(wedding), QString::fromLatin1(step)});
        ASSERT_TRUE(helper.waitForFinished(30000));
        EXPECT_EQ(helper.exitStatus(), QProcess::CrashExit) << helper.readAllStandardError().toStdString();
        db = folder.connect();
        EXPECT_EQ(db->value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(storedNames(), before);
        EXPECT_EQ(version(), 0);
        db.reset();
    }
    db = folder.connect();
    ASSERT_TRUE(succeeded(recomposeStoredNamesOnce(*db, wedding).result));
    expectRecomposed();
}

// Names stored with blanks other than spaces at their ends (pasted from a web page, typed before
// the boxes trimmed them): a file marked before the blank rule, 0 or 1, has them trimmed and its
// names composed again by today's rules; a file marked by this build is left as it is.
TEST_F(StoredNames, NamesStoredWithOtherBlanksAreTrimmedOnceByEveryEarlierMark)
{
    // No-break space, tab, ideographic space, narrow no-break space, em space, Ogham space mark.
    const QString ends[] = {QStringLiteral("\u00A0"), QStringLiteral("\t"), QStringLiteral("\u3000"),
                            QStringLiteral("\u202F"), QStringLiteral("\u2003"), QStringLiteral("\u1680")};
    const auto padded = [&ends](const QString& name, int i) { return ends[i % 6] + name + ends[(i + 1) % 6] + u' '; };
    const QString columns = QStringLiteral("GTitle || '|' || GFName || '|' || GLName || '|' || GCName || '|' || GSuffix");
    const auto stored = [&] {
        return db->value(QStringLiteral("SELECT group_concat(n, ' / ') FROM (SELECT %1 AS n FROM GuestNames ORDER BY GuestID)").arg(columns))
            .toString();
    };
    struct Case {
        int mark;
        bool recomposed;
    };
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{ComposedNamesVersion, false}}) {
        SCOPED_TRACE(c.mark);
        run(QStringLiteral("UPDATE GuestNames SET GTitle = :t, GFName = :f, GLName = :l, GCName = :c, GSuffix = :s WHERE GroupID = :g AND \"Type\" = 0"),
            {{QStringLiteral(":t"), padded(QStringLiteral("Mr."), 0)}, {QStringLiteral(":f"), padded(QStringLiteral("Anders"), 1)},
             {QStringLiteral(":l"), padded(QString::fromUtf8("Ångström"), 2)}, {QStringLiteral(":c"), padded(QStringLiteral("Andy"), 3)},
             {QStringLiteral(":s"), padded(QStringLiteral("Jr."), 4)}, {QStringLiteral(":g"), anders}});
        run(QStringLiteral("UPDATE GuestNames SET GLName = :l WHERE GroupID = :g AND \"Type\" = 1"),
            {{QStringLiteral(":l"), padded(QString::fromUtf8("Ångström"), 5)}, {QStringLiteral(":g"), anders}});
        run(QStringLiteral("UPDATE GroupIDs SET Label = :stale"), {{QStringLiteral(":stale"), QString::fromUtf8(Stale)}});
        run(QStringLiteral("PRAGMA user_version = %1").arg(c.mark));
        const QString before = stored();

        const Recomposition done = recomposeStoredNamesOnce(*db, wedding);
        ASSERT_TRUE(succeeded(done.result));
        EXPECT_EQ(done.ran, c.recomposed);
        EXPECT_EQ(version(), ComposedNamesVersion);
        if (!c.recomposed) {
            EXPECT_EQ(stored(), before);
            EXPECT_EQ(label(anders), QString::fromUtf8(Stale));
            continue;
        }
        EXPECT_EQ(stored(), QString::fromUtf8("Mr.|Anders|Ångström|Andy|Jr. / Mrs.|Maja|Ångström|| / Mr.|John|Smith|| / Mrs.||Smith||"));
        EXPECT_EQ(label(anders), QString::fromUtf8("Andy and Maja Ångström Jr.") + Address);
    }
}
