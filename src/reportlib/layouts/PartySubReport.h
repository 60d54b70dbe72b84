#pragma once
#include "reportlib/DataReport.h"

namespace reportlib {

// What the sub-reports placed under a party share: the party they cover and their one detail
// line in 9-point Arial. Their conditions and sort are kept as given: the parent report has
// applied its criteria already.
class PartySubReport : public DataReport {
    Q_OBJECT
    Q_PROPERTY(qint64 PartyID READ partyId WRITE setPartyId)

public:
    qint64 partyId() const { return m_partyId; }
    void setPartyId(qint64 id) { m_partyId = id; }

protected:
    PartySubReport(const QString& name, Length detailHeight, QObject* parent);

    Section& detailLine() { return *m_detail; }
    // A name and its count beside it, right-aligned, on the detail line (places in twips).
    std::pair<Field*, Field*> addCount(const QString& nameControl, double nameLeft, double nameWidth, const QString& nameColumn,
                                       const QString& countControl, double countLeft, double countWidth, const QString& countColumn);

private:
    Section* m_detail = nullptr;
    qint64 m_partyId = 0;
};

// A sub-report of one family (GroupID) at one party, placed once on its parent's line and pointed
// at each row's family as that line is laid out.
class FamilySubReport : public PartySubReport {
    Q_OBJECT
    Q_PROPERTY(qint64 GroupID READ groupId WRITE setGroupId)

public:
    // A new `T` in the sub-report control `name` of `line` (which owns it), following the PartyID
    // and GroupID of `parent`'s rows and reading on its database.
    template <class T> static T& placeOn(Section& line, const QString& name, const LengthRect& rect, const ReportBase& parent)
    {
        auto owned = std::make_unique<T>();
        T& report = *owned;
        line.addSubReport(name, rect).setReport(std::move(owned));
        report.follow(line, parent);
        return report;
    }

    qint64 groupId() const { return m_groupId; }
    void setGroupId(qint64 id) { m_groupId = id; }

protected:
    using PartySubReport::PartySubReport;

private:
    void follow(Section& line, const ReportBase& parent);

    qint64 m_groupId = 0;
};

} // namespace reportlib
