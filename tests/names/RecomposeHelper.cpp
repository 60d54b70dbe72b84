// Stands in for the program opening a wedding written by an earlier build, killed part-way:
//   recompose-kill <database> <eventId> <step>   recomposes the stored names and is killed by
//                                               SIGKILL once the step (blanks, labels, party, rows) is done
#include "names/StoredNames.h"

#include <QCoreApplication>
#include <csignal>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5 || args[1] != QLatin1String("recompose-kill"))
        return 2;
    const QString step = args[4];
    CDBConnection db(args[2]);
    const names::Recomposition done =
        names::recomposeStoredNamesOnce(db, args[3].toLongLong(), [&step](names::RecomposeStep at) {
            const char* name = at == names::RecomposeStep::TrimmedNames ? "blanks"
                : at == names::RecomposeStep::FamilyLabels              ? "labels"
                : at == names::RecomposeStep::PartyNames                ? "party"
                                                                        : "rows";
            if (step == QLatin1String(name))
                std::raise(SIGKILL);
            return DbResult{};
        });
    return done.result.ok() ? 0 : 3;
}
