// The values of the profiles as the settings file holds them: whatever the file says (a value damaged by
// hand, a list where a number belongs, bytes that are no text), reading never crashes, a number read
// with a range stays in it, and a set of subject dictionaries holds only subjects there are and reads
// back as itself once written. Nothing is written into the file: QSettings would sync it to disk.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "profiles/ProfileStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

QTemporaryDir* root = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  root = new QTemporaryDir(tarv::fuzz::scratchRoot() + QStringLiteral("/profile-fuzz-XXXXXX"));
  QDir(root->path()).mkpath(QStringLiteral("Quendel Soft"));
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root->path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarv;
  // QSettings keeps a parsed file until its size or modification time changes; a time of its own for
  // every input makes it read each one (a new path per input would grow its cache instead).
  static qint64 run = 0;
  {
    QFile file(root->filePath(QStringLiteral("Quendel Soft/Tarvelo7.conf")));
    fuzz::expect(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the scratch file cannot be written");
    file.write(fuzz::bytesOf(data, size));
    file.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000 + ++run, Qt::UTC), QFileDevice::FileModificationTime);
  }
  QStringList keys;
  {
    QSettings raw(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
    raw.beginGroup(QStringLiteral("Profiles"));
    keys = raw.childGroups();
  }
  keys << QStringLiteral("Default");
  for (const QString& key : keys) {
    const QString settingsKey = profileKeyForSettings(key);
    fuzz::expect(!settingsKey.isEmpty() && !settingsKey.contains(QLatin1Char('/')) && !settingsKey.contains(QLatin1Char('\\')),
                 "a profile key that QSettings would split");
    ProfileStore store(key);
    QStringList names;
    {
      QSettings raw(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
      raw.beginGroup(QStringLiteral("Profiles/") + settingsKey);
      names = raw.childKeys();
    }
    names << QStringLiteral("SelectedDicts") << QStringLiteral("FontSize");
    for (const QString& name : names) {
      store.readText(name);
      const int ranged = store.readInt(name, 7, -3, 20);
      fuzz::expect(ranged == 7 || (ranged >= -3 && ranged <= 20), "a ranged number outside its range");
      store.readBool(name, true);
      const DictSet set = store.readDictSet(name, 1);
      fuzz::expect((set & ~kAllDicts) == 0, "a subject dictionary that does not exist");
      fuzz::expect(DictSetFromText(DictSetToText(set)) == set, "a set of subject dictionaries changed on the way back");
    }
    store.readStorage();
    store.readBarLayout();
    store.readUserWindowBounds();
  }
  return 0;
}
