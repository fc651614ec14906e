#pragma once
// Crash tests: a write flow runs in a real child process that is killed with SIGKILL at a random
// moment; afterwards the file must open, pass PRAGMA integrity_check and hold the old or the new
// content, never a mix and never nothing.
//
// The number of kills per flow is small by default; TARVELO_CRASH_KILLS raises it (the "long" ctest
// configuration runs 20 per flow). The random seed is printed, and TARVELO_CRASH_SEED repeats a run.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include "dictionary/core/Data.h"
#include "tests/core/database_content.h"

namespace tarv::test {

inline int crashKills(int byDefault = 3) {
  const int wanted = qEnvironmentVariableIntValue("TARVELO_CRASH_KILLS");
  return wanted > 0 ? wanted : byDefault;
}

inline QRandomGenerator crashRandom() {
  bool given = false;
  quint32 seed = static_cast<quint32>(qEnvironmentVariableIntValue("TARVELO_CRASH_SEED", &given));
  if (!given) seed = QRandomGenerator::global()->generate();
  std::printf("crash test seed: %u (TARVELO_CRASH_SEED repeats it)\n", seed);
  return QRandomGenerator(seed);
}

// A program built next to the test programs (tarvelo, ...).
inline QString builtProgram(const QString& name) { return QCoreApplication::applicationDirPath() + "/" + name; }

struct ChildRun {
  bool killed = false;  // false: it ended by itself before the moment came
  int exitCode = -1;
  QByteArray out;
  QString err;
  qint64 ms = 0;  // how long it ran
};

// Runs the program and kills it with SIGKILL after killAfterMs (a negative value lets it finish).
inline ChildRun runChild(const QString& program, const QStringList& arguments, qint64 killAfterMs,
                         const QStringList& extraEnvironment = {}) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& pair : extraEnvironment) environment.insert(pair.section('=', 0, 0), pair.section('=', 1));
  child.setProcessEnvironment(environment);
  child.setProgram(program);
  child.setArguments(arguments);
  QElapsedTimer clock;
  clock.start();
  child.start();
  if (!child.waitForStarted(10000)) {
    ADD_FAILURE() << "cannot start " << program.toStdString();
    return {};
  }
  ChildRun run;
  const bool ended = child.waitForFinished(killAfterMs < 0 ? 600000 : static_cast<int>(killAfterMs));
  if (!ended) {
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    child.waitForFinished(30000);
    run.killed = true;
  }
  run.ms = clock.elapsed();
  run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
  run.out = child.readAllStandardOutput();
  run.err = QString::fromUtf8(child.readAllStandardError());
  return run;
}

// The file and everything SQLite or our flows keep next to it.
inline void removeDatabaseFiles(const QString& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal", ".tmp", ".tmp-wal", ".tmp-shm", ".tmp-journal", ".tmp.lock"}) {
    QFile::remove(path + QLatin1String(suffix));
  }
}

inline void freshCopy(const QString& from, const QString& to) {
  removeDatabaseFiles(to);
  ASSERT_TRUE(QFile::copy(from, to));
  QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

// After a kill: the file opens as the program opens it, passes the checks and holds one of the
// allowed contents. Returns the digest found.
inline QByteArray checkSurvivor(const QString& path, const QList<QByteArray>& allowed, const QString& what) {
  EXPECT_TRUE(QFile::exists(path)) << what.toStdString();
  EXPECT_EQ(integrityVerdict(path), "ok") << what.toStdString();
  QByteArray digest;
  try {
    TFData data;
    data.openConnection(path, db::OpenMode::ReadWrite);
    data.openDatasets();
    data.readProperties();
    digest = contentDigest(data.FConnection);
  } catch (const Error& error) {
    ADD_FAILURE() << what.toStdString() << ": " << error.what();
  }
  EXPECT_TRUE(allowed.contains(digest)) << what.toStdString() << ": a content that is neither the old nor the new one";
  return digest;
}

}  // namespace tarv::test
