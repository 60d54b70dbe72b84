// Builds the shipped database from the SQL scripts, and installs it where none exists yet.
//   mkdb create OUT SCRIPT...   writes a new database file OUT (which must not exist)
//   mkdb install FROM TO        copies FROM to TO only when TO does not exist
#include "platform/SqlScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace {
int fail(const QString& message)
{
    std::fprintf(stderr, "mkdb: %s\n", qPrintable(message));
    return 1;
}

int install(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to)) {
        std::printf("mkdb: keeping the existing database %s\n", qPrintable(to));
        return 0;
    }
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fail(source.errorString());
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly) || target.write(source.readAll()) < 0 || !target.commit())
        return fail(target.errorString());
    std::printf("mkdb: installed %s\n", qPrintable(to));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 3 && args[0] == QLatin1String("create")) {
        const DbResult result = sqlscript::createDatabase(args[1], args.mid(2));
        return result ? 0 : fail(result.message());
    }
    if (args.size() == 3 && args[0] == QLatin1String("install"))
        return install(args[1], args[2]);
    return fail(QStringLiteral("usage: mkdb create OUT SCRIPT... | mkdb install FROM TO"));
}
