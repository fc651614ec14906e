// add, edit and delete of one translation in a small database.
#include "tests/crash/CrashFixtures.h"
#include "tests/crash/CrashFlow.h"

namespace tarv::test {
namespace {

// This must be the name that writeCrashDatabase gives its database.
QString database(const QString& dir) { return dir + QStringLiteral("/t.di7"); }

// Every entry flow starts from the same 300-row database.
void prepare(const QString& dir) { writeCrashDatabase(dir, 300); }

QString state(const QString& dir) { return dictionaryState(database(dir)); }

// These flows set neither finish nor workEntries; only their state is compared.
const CrashFlowRegistration add{{
    QStringLiteral("add"),
    prepare,
    [](const QString& dir) {
      return QStringList{"add", database(dir), "brand new house", "zbrusu nový dům", "--comment", "nový", "--dict", "3"};
    },
    state,
}};

const CrashFlowRegistration edit{{
    QStringLiteral("edit"),
    prepare,
    [](const QString& dir) {
      return QStringList{"edit", database(dir), "4", "--word1", "word 4 garden house", "--word2", "zahradní dům"};
    },
    state,
}};

const CrashFlowRegistration deleteOne{{
    QStringLiteral("delete"),
    prepare,
    [](const QString& dir) { return QStringList{"delete", database(dir), "7"}; },
    state,
}};

}  // namespace
}  // namespace tarv::test
