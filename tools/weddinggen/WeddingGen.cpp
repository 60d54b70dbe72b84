#include "weddinggen/WeddingGen.h"

#include "weddinggen/GenParts.h"

namespace weddinggen {

Statement::Statement(const CDBConnection& db, const QString& sql) : m_db(db), m_sql(sql), m_query(db.prepare(sql)) {}

void Statement::run(const SqlParams& params)
{
    for (const auto& [name, value] : params)
        m_query.bindValue(name, value);
    if (!m_query.exec())
        throw Failure{DbResult::fromError(m_query.lastError()), m_sql};
}

qint64 Statement::insert(const SqlParams& params)
{
    run(params);
    return m_db.lastInsertId();
}

DbResult generate(CDBConnection& db, const Options& options)
{
    if (options.families < 2)
        return DbResult::failure(QObject::tr("A wedding needs at least the bride's and the groom's families."));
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

} // namespace weddinggen
