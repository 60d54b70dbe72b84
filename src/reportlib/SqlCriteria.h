#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <vector>

namespace reportlib {

// The conditions a report is given (its SQLWhere), held as data: each condition is a field
// expression of the report catalogue ending in its comparison operator, and a value that is bound
// as a parameter. Only field expressions of a plain shape are accepted, so no text given to a
// report can add SQL of its own.
class SqlCriteria {
public:
    struct Condition {
        QString field; // "CheckLists.CheckListID =", "[Parties].[PartyName] ="
        QVariant value;
    };

    SqlCriteria() = default;
    // Reads the SQLWhere value: empty (nothing, an empty text or list) or a list of conditions as
    // built by contract::criteriaValue. SQL text is refused. On failure `error` says why.
    static SqlCriteria fromValue(const QVariant& value, QString* error);
    static bool isAcceptedField(const QString& field);

    bool isEmpty() const { return m_conditions.empty(); }
    const std::vector<Condition>& conditions() const { return m_conditions; }
    void add(const QString& field, const QVariant& value) { m_conditions.push_back({field, value}); }

    // The conditions joined by " AND ", each value a placeholder added to `params`; empty when none.
    QString sql(SqlParams& params) const;
    // " WHERE " and the conditions, or empty when there are none.
    QString whereClause(SqlParams& params) const;
    // The conditions followed by `fixed` (a condition of the report's own), as a WHERE clause:
    // the fixed condition opens the clause itself when there are no conditions.
    QString whereClauseWith(const QString& fixed, SqlParams& params) const;

    // A report's own reading of the catalogue fields it accepts: for each field (written as in the
    // catalogue, "Parties.PartyID"), the column of one of its queries that the condition falls on.
    using ColumnMap = std::vector<std::pair<QString, QString>>;
    // Each of `fields` on the column of the same name.
    static ColumnMap sameColumns(std::initializer_list<const char*> fields);
    // Each of `fields` ("Table.Column") on the column of that name in `view`, for a report that
    // reads a view but takes the criteria of the tables behind it.
    static ColumnMap viewColumns(const char* view, std::initializer_list<const char*> fields);
    // The conditions put onto `columns`, joined by " AND ", each value bound into `params`; empty
    // when there are none. A condition on a field the map lacks fails the run with a message
    // naming it. Fields compare without brackets and without regard to case.
    QString sqlOn(const ColumnMap& columns, SqlParams& params) const;
    // " WHERE " and those conditions, then `fixed` joined with " AND " (or opening the clause).
    QString whereOn(const ColumnMap& columns, const QString& fixed, SqlParams& params) const;
    // The value of the condition on `field` with the operator "=", or an invalid value.
    QVariant equalTo(const QString& field) const;

private:
    std::vector<Condition> m_conditions;
};

// The sort a report is given (its SQLOrderBy): catalogue sort fields, each checked against the
// fields the report itself allows.
class SqlSort {
public:
    static SqlSort fromValue(const QVariant& value, QString* error);
    bool isEmpty() const { return m_fields.isEmpty(); }
    const QStringList& fields() const { return m_fields; }
    // "ORDER BY a, b" from the allowed fields, or `fallback` when none was given. A field the
    // report does not allow fails the run.
    QString orderBy(const QStringList& allowed, const QString& fallback) const;
    // " ORDER BY " `first`, then the given fields as `columns` puts them on the report's query (or
    // `fallback` when none was given). A field the map lacks fails the run.
    QString orderByOn(const std::vector<std::pair<QString, QString>>& columns, const QString& first, const QString& fallback) const;
    // The given fields as `columns` puts them on the report's query, in turn; a field the map
    // lacks fails the run.
    QStringList termsOn(const std::vector<std::pair<QString, QString>>& columns) const;

private:
    QStringList m_fields;
};

} // namespace reportlib
