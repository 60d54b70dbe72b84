/*
 * Turns a report's SQLWhere and SQLOrderBy values into parameterised SQL fragments.
 * SqlCriteria::fromValue checks each condition's field shape and stores it with its value. The sql
 * and sqlOn methods split each field into a column and an operator, bind each value into the
 * caller's params under ":cN" names, and join the parts with AND. The where methods wrap those
 * parts in a WHERE clause. sqlOn and the SqlSort methods ending in "On" map catalogue fields onto
 * the report's own columns, and a field that has no mapping throws ReportError.
 */
#include "reportlib/SqlCriteria.h"

#include "platform/Collation.h"
#include "platform/DbValues.h"
#include "reportlib/ReportBase.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

namespace reportlib {
namespace {

// Uses the same "reportlib" context as the QT_TRANSLATE_NOOP texts, so the refusal strings passed
// in as raw text are translated when they are reported.
QString tr(const char* text) { return QCoreApplication::translate("reportlib", text); }

// Values reach the database in its own forms: dates as ISO text, truth values as -1/0.
QVariant bindable(const QVariant& value)
{
    // Any other type is bound unchanged.
    switch (value.metaType().id()) {
    case QMetaType::QDate: return db::date(value.toDate());
    case QMetaType::QTime: return db::time(value.toTime());
    case QMetaType::QDateTime: return db::dateTime(value.toDateTime());
    case QMetaType::Bool: return db::yesNo(value.toBool());
    default: return value;
    }
}

// True when `value` gives nothing to apply: it is empty, or it is text, which is refused as SQL
// (with `refusal` in `error` unless the text is blank).
bool appliesNothing(const QVariant& value, QString* error, const char* refusal)
{
    if (!value.isValid() || value.isNull())
        return true;
    if (value.metaType().id() != QMetaType::QString)
        return false;
    // Blank text yields nothing without an error. Non-blank text sets the error, and true is still
    // returned, so the caller returns empty criteria or an empty sort.
    if (!value.toString().trimmed().isEmpty() && error)
        *error = tr(refusal);
    return true;
}

} // namespace

// The pattern is static, so it is compiled once. It accepts "Parties.PartyID =" or
// "[Parties].[Party Name] like". It rejects "PartyID = 1", because nothing may follow the
// operator, and it rejects any punctuation outside brackets.
bool SqlCriteria::isAcceptedField(const QString& field)
{
    // A column, optionally qualified or bracketed, then one comparison operator.
    static const QRegularExpression shape(QStringLiteral(
        R"(^\s*(\[[A-Za-z0-9_ \-]+\]|[A-Za-z_][A-Za-z0-9_]*)(\.(\[[A-Za-z0-9_ \-]+\]|[A-Za-z_][A-Za-z0-9_]*))?\s*(=|<>|<=|>=|<|>|LIKE)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return shape.match(field).hasMatch();
}

SqlCriteria SqlCriteria::fromValue(const QVariant& value, QString* error)
{
    SqlCriteria criteria;
    if (appliesNothing(value, error,
                       QT_TRANSLATE_NOOP("reportlib",
                                         "Report conditions must be given as fields and values, not as SQL text.")))
        return criteria;
    if (!value.canConvert<QVariantList>()) {
        if (error)
            *error = tr("The report conditions are not a list of fields and values.");
        return criteria;
    }
    // An entry that is not a map reads as an empty map. Its empty field then fails the shape check
    // below.
    for (const QVariant& entry : value.toList()) {
        const QVariantMap map = entry.toMap();
        const QString field = map.value(QStringLiteral("field")).toString();
        if (!isAcceptedField(field)) {
            if (error)
                *error = tr("The report condition on \"%1\" is not a field of the report catalogue.").arg(field);
            // Returns fresh criteria, so conditions already added are dropped and one bad field
            // rejects the whole value.
            return SqlCriteria();
        }
        // The value is kept as given. It is converted to the database's form only when bound.
        criteria.add(field.trimmed(), map.value(QStringLiteral("value")));
    }
    return criteria;
}

namespace {

// "[Parties].[PartyID] =" as ("[Parties].[PartyID]", "=").
std::pair<QString, QString> fieldAndOperator(const QString& field)
{
    // The lazy capture leaves trailing spaces to the separator. The operator is upper-cased, so
    // "[Parties].[PartyID] like" gives "LIKE".
    static const QRegularExpression shape(QStringLiteral(R"(^\s*(.*?)\s*(=|<>|<=|>=|<|>|LIKE)\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = shape.match(field);
    return {match.captured(1), match.captured(2).toUpper()};
}

// Binds `value` under the next free name of `params` and gives that name.
std::function<QString(const QVariant&)> binder(SqlParams& params)
{
    // Captures params by reference, so the function must not outlive it.
    return [&params](const QVariant& value) {
        // Names follow params' size. With two parameters already bound, the next name is ":c2", so
        // params must only grow while it is used.
        const QString name = QStringLiteral(":c%1").arg(params.size());
        params.emplace_back(name, bindable(value));
        return name;
    };
}

} // namespace

QString SqlCriteria::sql(SqlParams& params) const
{
    QStringList parts;
    // A stored name chosen finds the rows of every name that reads the same, and of every record
    // behind it.
    for (const Condition& condition : m_conditions) {
        // The column text goes into the SQL as written, so this relies on each field having the
        // accepted shape.
        const auto [column, op] = fieldAndOperator(condition.field);
        parts << platform::comparisonSql(column, op, condition.value, binder(params));
    }
    return parts.join(QLatin1String(" AND "));
}

QString SqlCriteria::whereClause(SqlParams& params) const
{
    const QString conditions = sql(params);
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions;
}

QString SqlCriteria::whereClauseWith(const QString& fixed, SqlParams& params) const
{
    const QString conditions = sql(params);
    // With no conditions, the fixed condition opens the clause on its own.
    if (conditions.isEmpty())
        return QStringLiteral(" WHERE ") + fixed;
    return QStringLiteral(" WHERE ") + conditions + QStringLiteral(" AND ") + fixed;
}

namespace {

// "[Parties].[PartyID] =" as ("parties.partyid", "=").
std::pair<QString, QString> splitCondition(const QString& field)
{
    // Unlike fieldAndOperator, this strips brackets and lowercases the name for comparison. For
    // example, "[Parties].[PartyID] =" gives "parties.partyid".
    static const QRegularExpression shape(QStringLiteral(R"(^\s*(.*?)\s*(=|<>|<=|>=|<|>|LIKE)\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = shape.match(field);
    QString name = match.captured(1);
    name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return {name.toLower(), match.captured(2).toUpper()};
}

QString normalised(const QString& field) { return QString(field).remove(QLatin1Char('[')).remove(QLatin1Char(']')).toLower(); }

} // namespace

SqlCriteria::ColumnMap SqlCriteria::sameColumns(std::initializer_list<const char*> fields)
{
    ColumnMap columns;
    for (const char* field : fields)
        columns.emplace_back(QString::fromLatin1(field), QString::fromLatin1(field));
    return columns;
}

SqlCriteria::ColumnMap SqlCriteria::viewColumns(const char* view, std::initializer_list<const char*> fields)
{
    ColumnMap columns;
    for (const char* field : fields) {
        const QString name = QString::fromLatin1(field);
        // The part from the dot is kept. For example, view "PartyView" with "Parties.PartyID"
        // gives "PartyView.PartyID".
        columns.emplace_back(name, QString::fromLatin1(view) + name.mid(name.indexOf(QLatin1Char('.'))));
    }
    return columns;
}

QString SqlCriteria::sqlOn(const ColumnMap& columns, SqlParams& params) const
{
    QStringList parts;
    for (const Condition& condition : m_conditions) {
        const auto [name, op] = splitCondition(condition.field);
        QString column;
        // The loop does not stop at the first match, so for a repeated field the last mapping
        // wins.
        for (const auto& [field, target] : columns)
            if (normalised(field) == name)
                column = target;
        if (column.isEmpty())
            throw ReportError(tr("This report cannot be narrowed by \"%1\".").arg(condition.field.trimmed()));
        // The mapped column is written, not the field as given.
        parts << platform::comparisonSql(column, op, condition.value, binder(params));
    }
    return parts.join(QLatin1String(" AND "));
}

QString SqlCriteria::whereOn(const ColumnMap& columns, const QString& fixed, SqlParams& params) const
{
    QString conditions = sqlOn(columns, params);
    // Unlike whereClauseWith, an empty fixed condition is skipped, and the result is empty when
    // both are empty.
    if (!fixed.isEmpty())
        conditions = conditions.isEmpty() ? fixed : conditions + QStringLiteral(" AND ") + fixed;
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions;
}

QVariant SqlCriteria::equalTo(const QString& field) const
{
    for (const Condition& condition : m_conditions) {
        const auto [name, op] = splitCondition(condition.field);
        // Only the first condition with "=" counts. "Parties.PartyID" matches a stored
        // "[Parties].[PartyID] =".
        if (name == normalised(field) && op == QLatin1String("="))
            return condition.value;
    }
    return {};
}

SqlSort SqlSort::fromValue(const QVariant& value, QString* error)
{
    SqlSort sort;
    if (appliesNothing(value, error,
                       QT_TRANSLATE_NOOP("reportlib", "The report sort must be given as sort fields, not as SQL text.")))
        return sort;
    // A string list, or anything that converts to a list, is read element by element as trimmed
    // text. An empty list gives an empty sort.
    if (value.metaType().id() == QMetaType::QStringList || value.canConvert<QVariantList>()) {
        for (const QVariant& field : value.toList())
            sort.m_fields << field.toString().trimmed();
        return sort;
    }
    if (error)
        *error = tr("The report sort is not a list of sort fields.");
    return sort;
}

QString SqlSort::orderBy(const QStringList& allowed, const QString& fallback) const
{
    // The fallback is returned unchecked.
    if (m_fields.isEmpty())
        return fallback;
    // Matching is exact and case-sensitive, unlike termsOn, which compares without brackets or
    // case.
    for (const QString& field : m_fields)
        if (!allowed.contains(field))
            throw ReportError(tr("The report cannot be sorted by \"%1\".").arg(field));
    // The given order is kept.
    return QStringLiteral(" ORDER BY ") + m_fields.join(QLatin1String(", "));
}

QStringList SqlSort::termsOn(const std::vector<std::pair<QString, QString>>& columns) const
{
    QStringList terms;
    for (const QString& given : m_fields) {
        QString column;
        for (const auto& [field, target] : columns)
            if (normalised(field) == normalised(given))
                column = target;
        if (column.isEmpty())
            throw ReportError(tr("The report cannot be sorted by \"%1\".").arg(given));
        terms << column;
    }
    return terms;
}

QString SqlSort::orderByOn(const std::vector<std::pair<QString, QString>>& columns, const QString& first, const QString& fallback) const
{
    // `first` always leads, and the fallback applies only when no fields were given. Empty strings
    // are removed, so with an empty `first`, fallback "Name" and no fields, the result is " ORDER
    // BY Name".
    QStringList order{first};
    if (m_fields.isEmpty() && !fallback.isEmpty())
        order << fallback;
    order << termsOn(columns);
    order.removeAll(QString());
    // Returns empty when nothing remains.
    return order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order.join(QLatin1String(", "));
}

} // namespace reportlib
