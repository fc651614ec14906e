#pragma once
// Starting files of the crash flows, made in the test process with the engine's own code.
#include <QString>

namespace tarv::test {

// A flat source with rows word pairs ("word 0" – "slovo 0", ...), some sharing words so that phrases
// and keyword links appear; its table is "Crash" (dictionary name "Crash test").
QString writeCrashSource(const QString& dir, int rows, const QString& file = QStringLiteral("source.sqlite"));

// A dictionary database "t.di7" loaded from a source of rows pairs.
QString writeCrashDatabase(const QString& dir, int rows);

// dictd files "eng-ces.index" and "eng-ces.dict.dz" with entries headwords and a variant mark, so
// two builds give two different databases.
QString writeCrashDictd(const QString& dir, int entries, const QString& variant);

}  // namespace tarv::test
