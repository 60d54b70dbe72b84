#pragma once
#include "reportlib/DataReport.h"
#include "reportlib/SqlCriteria.h"

#include <QVariant>
#include <functional>
#include <optional>

namespace reportlib {

// What every catalogue report shares: its properties, the title, report-name and criteria lines
// of the page header, the page footer (rule, date printed, page "#" of "##", the logo or the
// private-label edition's caption), letter paper and margins, and the conditions and sort it is
// given as data. A report derives from it, builds its own sections and composes its source in
// startReport().
class CatalogueReport : public DataReport {
    Q_OBJECT
    Q_PROPERTY(qint64 EventID MEMBER m_eventId)
    Q_PROPERTY(QString TimeFormat READ timeFormat WRITE setTimeFormat)
    Q_PROPERTY(QString DateFormat MEMBER m_dateFormat)
    Q_PROPERTY(QString Title READ title WRITE setTitle)
    Q_PROPERTY(QString ReportName READ reportName WRITE setReportName)
    Q_PROPERTY(QString Criteria READ criteria WRITE setCriteria)

public:
    // Names and places of the frame's controls where a layout differs from the common one.
    struct Frame {
        Length pageHeaderHeight = Length::twips(1080);
        Length pageFooterHeight = Length::twips(795);
        QString pageNumberName = QStringLiteral("Field3");
        Length pageNumberLeft = Length::twips(4770);
        QString pageCountName = QStringLiteral("txtPageTtl");
        QString logoName = QStringLiteral("Image1");
        Length logoLeft = Length::twips(7110);
        QString ruleName = QStringLiteral("Line2"); // empty: the footer has no rule
        Length ruleLeft = Length::twips(180);
        Length ruleRight = Length::twips(10710);
        Length footerRowTop = Length::twips(270);
        Length captionLeft = Length::twips(7440);
        bool fillDatePrinted = true;
        // The title, report name and criteria lines in a report header of this height, so that
        // they print on the first page only and the page header is the report's own.
        bool titlesInReportHeader = false;
        Length reportHeaderHeight = Length::twips(1155);
        Length titleWidth = Length::twips(10620);

        // The common frame, its page header and footer `headerTwips` and `footerTwips` high.
        static Frame withHeights(double headerTwips, double footerTwips)
        {
            Frame frame;
            frame.pageHeaderHeight = Length::twips(headerTwips);
            frame.pageFooterHeight = Length::twips(footerTwips);
            return frame;
        }
    };

    explicit CatalogueReport(const QString& name, QObject* parent = nullptr);
    CatalogueReport(const QString& name, const Frame& frame, QObject* parent = nullptr);

    qint64 eventId() const { return m_eventId; }
    const QString& timeFormat() const { return m_timeFormat; }
    // The caller's "AP" marker becomes "AMPM", which prints the locale's designator.
    void setTimeFormat(const QString& format);
    QString title() const;
    void setTitle(const QString& title);
    QString reportName() const;
    void setReportName(const QString& name);
    QString criteria() const;
    void setCriteria(const QString& criteria);

    // True when the connection string names the private-label edition's database.
    static bool isPrivateLabelConnection(const QString& connectionString);
    // The logo of the main edition, 208 by 19 pixels.
    static QImage logo();
    // The catalogue fields that choose parties and those of `more`, each on its column of the same
    // name.
    static SqlCriteria::ColumnMap partyCriteria(std::initializer_list<const char*> more = {});
    // What a party heading shows, as columns of a SELECT named like the party's own.
    static QString partyColumns();
    // " FROM " the tables of a list of invited families: each party, its families (PartyDetails,
    // GroupIDs), their persons (GuestNames) and those persons' invitations to that party.
    static QString invitedFamilyTables();
    // The sort fields of a list of invited families: the last name (trimmed) and the formal and
    // casual names in the windows' order of names, the text fields of `texts` each on its column
    // of the same name in the same order, and `other`.
    static SqlCriteria::ColumnMap familySort(std::initializer_list<const char*> texts, const SqlCriteria::ColumnMap& other = {});

protected:
    void reportStart() final;
    // Composes the report's source from its conditions and sort.
    virtual void startReport() = 0;

    // After an empty report header, the heading of each party: the group "ghPartyName" on PartyID
    // (two parties of one name stay apart), `headingHeight` high. Returns its header and footer.
    std::pair<Section*, Section*> addPartyGroup(Length headingHeight, Length footerHeight = Length());
    // The column captions over the detail lines: the group "ghDetail" `height` high with an empty
    // footer "gfDetail", printed again at the top of each page its rows continue on.
    Section& addCaptionsGroup(Length height);
    // Counts on the report's own connection: the first row's columns as plain digits, "0" for a
    // column without a value or where the query yields no row. A failing query fails the run.
    QStringList countsOf(const QString& sql, const SqlParams& params);
    // The city line of a party heading: City, ", ", State, " ", PostalCode of the row, as
    // text::addressBlock composes it (no separator beside a missing part).
    QString cityLine() const;
    // A location as it prints, by the one composer of addresses: the lines of `street`
    // single-blanked (a tab or a no-break space another program stored would push its words off
    // the field), then the city line; empty lines left out.
    QString locationBlock(const QString& street) const;
    // The particulars of a party heading: "Given By:" and "Location:" with fields `width` twips
    // wide, "Date:" and "Time:" at `dateLeft`, printed in the caller's formats. With `withCityLine`
    // the location takes two lines, the address and the city line, and grows with a long address.
    // Returns the location's field.
    Field& addPartyParticulars(Section& heading, double width, double dateLeft, double dateWidth, bool withCityLine);
    // The four counts at the right of a party heading, one under another: invitations (its caption
    // and field named `invitationsLabel` and `invitationsField`), RSVPs, invitees and attendees.
    void addPartyCounts(Section& heading, const char* invitationsLabel, const char* invitationsField);
    // As `heading` is laid out with a row, its `entry()` goes into the contents once for each new
    // `key()`: a heading that prints again at the top of a page its group continues on adds none.
    void addContentsOnce(Section& heading, std::function<QVariant()> key, std::function<QString()> entry);

    const SqlCriteria& where() const { return m_where; }
    const SqlSort& sort() const { return m_sort; }
    Section& pageHeader() { return *m_pageHeader; }
    Section& pageFooter() { return *m_pageFooter; }
    Control& logoImage() { return *m_logo; }

private:
    void buildFrame(const Frame& frame);

    qint64 m_eventId = 0;
    QString m_timeFormat;
    QString m_dateFormat;
    SqlCriteria m_where;
    SqlSort m_sort;
    // Moves the footer's rule, logo and caption out to the right end of a landscape page.
    void spanFooter(Line* rule, const Frame& frame);

    Section *m_pageHeader{}, *m_pageFooter{};
    Label *m_title{}, *m_reportName{}, *m_criteria{}, *m_caption{};
    Control* m_logo{};
    Field *m_partyDate{}, *m_partyTime{};
    std::optional<QVariant> m_contentsKey;
};

} // namespace reportlib
