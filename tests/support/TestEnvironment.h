#pragma once
// Shared by every test program: a private home, config and runtime folder per run, so that no test
// touches the user's files or settings, and helpers for temporary files.
#include <QString>
#include <QTemporaryDir>

namespace tarv::test {

// The temporary folder that stands in for $HOME during this test run.
QString testHome();

// A fresh temporary folder for one test; removed with the object.
class ScratchDir {
 public:
  ScratchDir();
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

// Removes every value of the application's settings file, so each test starts from defaults.
void clearSettings();

}  // namespace tarv::test
