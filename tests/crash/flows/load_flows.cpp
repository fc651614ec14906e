// load (a flat source into a new database) and build (the built-in database from dictd data over an
// older one): both write a work file beside the target and put it in place at the end.
#include <QTextStream>

#include "cli/Commands.h"

#include "tests/crash/CrashFixtures.h"
#include "tests/crash/CrashFlow.h"

namespace tarv::test {
namespace {

QString database(const QString& dir) { return dir + QStringLiteral("/t.di7"); }

QStringList loadCommand(const QString& dir) {
  return {"load", dir + QStringLiteral("/source.sqlite"), database(dir), "--name", "Crash test", "--date", "2024-01-02"};
}

const CrashFlowRegistration load{{
    QStringLiteral("load"),
    [](const QString& dir) { writeCrashSource(dir, 6000); },
    loadCommand,
    [](const QString& dir) { return dictionaryState(database(dir)); },
    [](const QString& dir) { return loadCommand(dir) << QStringLiteral("--replace"); },
    {QStringLiteral(".t.di7.*")},
}};

QStringList buildCommand(const QString& dir) {
  return {"build", "--out", database(dir), "--eng-ces", dir + QStringLiteral("/eng-ces-new"), "--ces-eng", ""};
}

const CrashFlowRegistration build{{
    QStringLiteral("build"),
    [](const QString& dir) {
      // The older database comes from a build of other data.
      writeCrashDictd(dir, 3000, QStringLiteral("new"));
      writeCrashDictd(dir, 200, QStringLiteral("old"));
      QStringList old = buildCommand(dir);
      old[4] = dir + QStringLiteral("/eng-ces-old");
      QString out;
      QTextStream stream(&out);
      cli::runTarvelo(old, stream, stream);
    },
    buildCommand,
    [](const QString& dir) { return dictionaryState(database(dir)); },
    buildCommand,
    {QStringLiteral(".t.di7.*"), QStringLiteral(".tarvelo-build-*")},
}};

}  // namespace
}  // namespace tarv::test
