/*
 * Reads the subject tag table from UTF-8 text into a hash keyed by normalised tags. find
 * normalises its query the same way, so lookups ignore case and trailing dots. The first bad line
 * throws tarv::Error naming the file and the line. defaultSubjectTagMapPath picks the file to
 * load.
 */
#include "dictionary/core/builtin/SubjectTagMap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/Error.h"
#include "profiles/Languages.h"

namespace tarv::builtin {

// Trimming once more after the dots are chopped turns "Zool ." into "zool". A tag made only of
// dots becomes empty.
QString SubjectTagMap::normalise(QStringView tag) {
  QString plain = tag.trimmed().toString().toLower();
  while (plain.endsWith(QLatin1Char('.'))) plain.chop(1);
  return plain.trimmed();
}

SubjectTagMap SubjectTagMap::load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw Error(QStringLiteral("Tabulku oborových značek %1 nelze otevřít.").arg(QDir::toNativeSeparators(path)));
  return fromText(QString::fromUtf8(file.readAll()), QDir::toNativeSeparators(path));
}

SubjectTagMap SubjectTagMap::fromText(const QString& text, const QString& shownName) {
  SubjectTagMap map;
  const QStringList lines = text.split(QLatin1Char('\n'));
  // Blank and comment lines still count toward the one-based line number shown in errors.
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const auto fail = [&](const QString& what) {
      return Error(QStringLiteral("Tabulka oborových značek %1, řádek %2: %3").arg(shownName).arg(i + 1).arg(what));
    };
    // The untrimmed line is split, so a line starting with a tab has an empty first field and
    // fails as a missing tag.
    const QStringList fields = lines[i].split(QLatin1Char('\t'));
    const QString tag = normalise(fields[0]);
    if (tag.isEmpty()) throw fail(QStringLiteral("chybí značka."));
    bool ok = false;
    // A line with no second field leaves ok false and fails the range check.
    const int dictionary = fields.size() > 1 ? fields[1].trimmed().toInt(&ok) : 0;
    // 0 is the user's own dictionary; the built-in data never belongs there.
    if (!ok || dictionary < 1 || dictionary >= kSubjectCount)
      throw fail(QStringLiteral("číslo oborového slovníku musí být 1 až %1.").arg(kSubjectCount - 1));
    // Repeats are detected after normalising, so "zool" and "Zool." clash.
    if (map.tags_.contains(tag)) throw fail(QStringLiteral("značka „%1“ je uvedena podruhé.").arg(tag));
    // Fields after the third (the remark) are ignored.
    map.tags_.insert(tag, SubjectTag{dictionary, fields.size() > 2 ? fields[2].trimmed() : QString()});
  }
  return map;
}

// Returns nullptr for an unknown tag. The pointer stays valid while this map exists, since no
// member changes tags_ after construction.
const SubjectTag* SubjectTagMap::find(QStringView tag) const {
  const auto found = tags_.constFind(normalise(tag));
  return found == tags_.constEnd() ? nullptr : &found.value();
}

// Without a QCoreApplication, the search goes straight to the source tree path. That path is
// returned even when the file is missing, and load then throws.
QString defaultSubjectTagMapPath() {
  const QString name = QStringLiteral("subject-tags.tsv");
  if (QCoreApplication::instance()) {
    const QDir programDir(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {programDir.filePath(QStringLiteral("../share/tarvelo/") + name),
                                     programDir.filePath(QStringLiteral("data/") + name)}) {
      if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
    }
  }
  return QStringLiteral(TARVELO_SOURCE_DIR "/data/") + name;
}

}  // namespace tarv::builtin
