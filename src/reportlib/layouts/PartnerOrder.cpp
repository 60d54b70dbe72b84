/*
 * Reorders runs of neighbouring family rows that tie on every column of `alike`, so that within
 * each run the families follow their significant others' keys. One scan finds the runs of two or
 * more alike rows and gathers their GroupIDs in a map. The partners of those families are then
 * read in chunks of bound values through the report's lookup connection. Last, each row gets a
 * byte-comparable key from its primary person's last name and its partner's name parts, and each
 * run is stable-sorted by that key in place. Rows outside a run keep their places, and nothing is
 * read when there is no run.
 */
#include "reportlib/layouts/PartnerOrder.h"

#include "platform/Collation.h"
#include "platform/TextValues.h"
#include "reportlib/ReportBase.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace reportlib {

namespace {

// Alike as the query's ORDER BY has them: keys by their bytes (compared where they lie, not
// copied out of their variants), texts under the one collation, Null only to Null.
bool sameValue(const QVariant& a, const QVariant& b, const platform::ListCollator& collator)
{
    // Null matches only Null, so a Null and an empty text or a zero key are different.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // These branches need both sides of the same type; a byte array against a text falls through
    // to QVariant's own equality at the end.
    if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QByteArray)
        return *static_cast<const QByteArray*>(a.constData()) == *static_cast<const QByteArray*>(b.constData());
    // Texts that the collator ranks equal are alike even when their bytes differ.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return collator.compare(*static_cast<const QString*>(a.constData()), *static_cast<const QString*>(b.constData())) == 0;
    return a == b;
}

// Bound values a statement takes at most, well below SQLite's least limit.
constexpr size_t PartnerLookupChunk = 500;

} // namespace

void orderAlikeByPartner(ReportBase& report, DbTable& table, const QStringList& alike)
{
    // Column positions are looked up once here rather than for every comparison.
    const int groupId = int(table.columns.indexOf(QStringLiteral("GroupID")));
    const int lastName = int(table.columns.indexOf(QStringLiteral("GLName")));
    std::vector<int> alikeAt;
    for (const QString& column : alike)
        alikeAt.push_back(int(table.columns.indexOf(column)));
    const platform::ListCollator collator = platform::listCollator();
    // With an empty `alike`, all_of over no columns is true, so every row joins one run.
    const auto sameRun = [&](const QVariantList& a, const QVariantList& b) {
        return std::all_of(alikeAt.begin(), alikeAt.end(), [&](int at) { return sameValue(a.at(at), b.at(at), collator); });
    };
    // The runs of families alike, and the families whose significant others decide them.
    std::vector<std::pair<size_t, size_t>> runs;
    std::map<qint64, QVariantList> partnerOf;
    // Example: rows whose alike values are A, A, B, C, C, C give runs [0,2) and [3,6); the lone B
    // makes no run and reads no partner.
    for (size_t begin = 0; begin < table.rows.size();) {
        size_t end = begin + 1;
        while (end < table.rows.size() && sameRun(table.rows[begin], table.rows[end]))
            ++end;
        if (end - begin > 1) {
            runs.emplace_back(begin, end);
            for (size_t row = begin; row < end; ++row)
                partnerOf.emplace(table.rows[row].at(groupId).toLongLong(), QVariantList());
        }
        begin = end;
    }
    if (runs.empty())
        return;
    // The map hands its keys out ascending and without repeats, so each family is asked for once.
    std::vector<qint64> families;
    for (const auto& [family, partner] : partnerOf)
        families.push_back(family);
    // Example: 1,200 families give three statements of 500, 500 and 200 placeholders. Each starts
    // again at :g0 because `params` is fresh for every chunk.
    for (size_t first = 0; first < families.size(); first += PartnerLookupChunk) {
        QStringList ids;
        SqlParams params;
        for (size_t i = first; i < std::min(families.size(), first + PartnerLookupChunk); ++i) {
            // The placeholder is numbered by the parameters already bound, so name and value stay
            // paired.
            ids << QStringLiteral(":g%1").arg(params.size());
            params.emplace_back(ids.back(), families[i]);
        }
        const DbTable partners = report.readLookup(QStringLiteral("SELECT GroupID, GTitle, GFName, GCName, GLName FROM GuestNames "
                                                                  "WHERE \"Type\" = 1 AND GuestOf = 0 AND GroupID IN (%1) "
                                                                  "ORDER BY GroupID, GuestID")
                                                       .arg(ids.join(QStringLiteral(", "))),
                                                   params);
        // Partner rows arrive ordered by GroupID, then GuestID. Only the first of a family is
        // kept, because later ones find `known` filled. Families without a match keep their empty
        // list.
        for (const QVariantList& partner : partners.rows)
            if (QVariantList& known = partnerOf[partner.at(0).toLongLong()]; known.isEmpty())
                known = partner;
    }
    for (const auto& [begin, end] : runs) {
        std::vector<std::pair<std::string, QVariantList>> run;
        for (size_t row = begin; row < end; ++row) {
            std::string key;
            const QVariantList& partner = partnerOf[table.rows[row].at(groupId).toLongLong()];
            // Positions 1 to 4 are GTitle, GFName, GCName and GLName in the SELECT's order;
            // position 0 is the GroupID. A family without a partner gives empty texts for all
            // four.
            const auto part = [&partner](int at) { return partner.isEmpty() ? QString() : text::trimBlanks(partner.at(at).toString()); };
            platform::appendListedPartnerKey(key, collator, text::trimBlanks(table.rows[row].at(lastName).toString()), part(1), part(2),
                                             part(3), part(4));
            // The rows are moved out of the table into `run` and are empty until they are written
            // back below.
            run.emplace_back(std::move(key), std::move(table.rows[row]));
        }
        // Alike in the partner too, in the order they came.
        std::stable_sort(run.begin(), run.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Written back into the same slice [begin, end), so rows outside the run stay where they
        // were.
        for (size_t row = begin; row < end; ++row)
            table.rows[row] = std::move(run[row - begin].second);
    }
}

} // namespace reportlib
