#pragma once
#include "reportlib/layouts/VariantReports.h"

#include <array>
#include <vector>

namespace reportlib {

// "Guest Party Attendance": one line per attending guest with the number of parties the guest
// attends and a tick under each of them. The party columns are made at report start, one per
// party that has attendees; ten or more turn the page to landscape, and at most 14 fit.
class rptPartyAttendance : public ModeReport {

public:
    // One guest at one party, as the attendance query gives it.
    struct Attendance {
        qint64 guestId = 0;
        QVariant category;
        QVariant name; // as printed
        QVariant partyName;
        // The query's Name by its parts, which order the lines: first name, last name, suffix (no
        // title among them).
        std::array<QString, 3> orderParts = {};
    };
    // The cross table: Category, Name, TotalOfAttending, then one column per party ("Party0",
    // ...), in the order of `parties`. Rows come one per guest, in the order the guests first
    // appear.
    struct Pivot {
        QStringList parties; // "<>" first for rows without a party name, then the names A to Z
        RowSet rows;
    };
    static Pivot pivot(const std::vector<Attendance>& attendance);

    // Which party columns print and where. Columns 14 and on are left out, and so is a first
    // column "<>" (rows without a party name).
    struct Columns {
        bool landscape = false;
        bool changesOrientation = false; // false: no party column, the stored orientation stays
        bool tooMany = false;            // more than 14 columns: the user is told some are not shown
        std::vector<std::pair<int, Length>> printed; // column index and its label's left
    };
    static Columns columnsFor(const QStringList& parties);

    explicit rptPartyAttendance(QObject* parent = nullptr);

protected:
    void startReport() override;

private:
    void showColumns(const QStringList& parties, const Columns& columns);

    // The party labels and check boxes made so far, by column index; a later run reuses them.
    std::vector<std::pair<Label*, CheckBox*>> m_columns;
};

} // namespace reportlib
