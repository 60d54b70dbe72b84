/*
 * Fills a database that holds no wedding with a generated one inside one transaction. Statement
 * turns any failed run into a thrown Failure that generate catches and reports.
 */
#include "weddinggen/WeddingGen.h"

#include "weddinggen/GenParts.h"

namespace weddinggen {

Statement::Statement(CDBConnection& db, const QString& sql) : m_db(db), m_sql(sql), m_statement(db.statement(sql)) {}

void Statement::run(const SqlParams& params)
{
    // A failing run throws Failure carrying the result and the SQL text, so callers need no error
    // checks of their own.
    if (const DbResult result = m_statement.run(params); !result)
        throw Failure{result, m_sql};
}

qint64 Statement::insert(const SqlParams& params)
{
    run(params);
    // Read right after the run above on the same connection.
    return m_db.lastInsertId();
}

DbResult generate(CDBConnection& db, const Options& options)
{
    if (options.families < 2)
        return DbResult::failure(QObject::tr("A wedding needs at least the bride's and the groom's families."));
    // Any row in Events stops the run before a transaction is opened.
    if (db.value(QStringLiteral("SELECT count(*) FROM Events")).toLongLong() != 0)
        return DbResult::failure(QObject::tr("The database holds a wedding already."));

    DbTransaction transaction(db);
    if (!transaction.active())
        return transaction.result();
    try {
        Wedding wedding(db, options);
        addEventAndFamilies(wedding);
        addPartiesAndInvitations(wedding);
        addRegistryAndGifts(wedding);
        addBudget(wedding);
        addChecklists(wedding);
    } catch (const Failure& failure) {
        return DbResult::failure(QObject::tr("%1 (while running: %2)").arg(failure.result.message(), failure.statement),
                                 failure.result.nativeCode());
    }
    return transaction.commit();
}

DbResult emptyUnusedNameParts(CDBConnection& db)
{
    // Every GuestNames row is updated; coalesce keeps set parts and turns only Null into empty
    // text.
    return db.exec(QStringLiteral(
        "UPDATE GuestNames SET GTitle = coalesce(GTitle, ''), GFName = coalesce(GFName, ''), "
        "GLName = coalesce(GLName, ''), GCName = coalesce(GCName, ''), GSuffix = coalesce(GSuffix, '')"));
}

} // namespace weddinggen
