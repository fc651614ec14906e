/*
 * Resolves the test home from HOME, builds per-test scratch folders inside it, and wipes the
 * application's stored settings.
 */
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QSettings>

namespace tarv::test {

QString testHome() { return qEnvironmentVariable("HOME"); }

ScratchDir::ScratchDir() : dir_(QDir(testHome()).filePath("scratch-XXXXXX")) {}

void clearSettings() {
  QSettings settings("Quendel Soft", "Tarvelo7");
  settings.clear();
  settings.sync();
}

}  // namespace tarv::test
