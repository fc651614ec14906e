#pragma once
// The write flows that the crash test kills. A flow prepares its starting files, names the tarvelo
// command that writes, and reads back the state that must be either the old or the new one after a
// SIGKILL at any moment. Each flow registers itself from its own file with a CrashFlowRegistration, so
// a new write flow of tarvelo (import, rebuild) adds one file to tests/crash/flows/ and nothing else.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tarv::test {

struct CrashFlow {
  QString name;
  // Makes the starting files in dir (a fresh folder for every run).
  std::function<void(const QString& dir)> prepare;
  // The arguments of tarvelo that write.
  std::function<QStringList(const QString& dir)> command;
  // What the user would see afterwards: a text that changes whenever a stored row does. Read after the
  // next writing open, as the owner's next start would do it.
  std::function<QString(const QString& dir)> state;
  // For flows that leave work files: the command that finishes the job after a kill (it must reach the
  // new state from the old one and from the new one), and the names of work entries (QDir wildcards)
  // that must be gone after it, whatever the killed run left.
  std::function<QStringList(const QString& dir)> finish;
  QStringList workEntries;
};

std::vector<CrashFlow>& crashFlows();

struct CrashFlowRegistration {
  explicit CrashFlowRegistration(CrashFlow flow) { crashFlows().push_back(std::move(flow)); }
};

// The state of a dictionary database: "absent", or the number of its translations and the digest of
// its content (tests/core/database_content.h) as one text, after an integrity check whose failure is
// part of the text.
QString dictionaryState(const QString& path);

}  // namespace tarv::test
