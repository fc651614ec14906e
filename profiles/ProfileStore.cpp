/*
 * Typed reads and writes of one profile's values, over a QSettings object addressed through the
 * prefix Profiles/<key>/. Each read passes the raw QVariant through storedText, which brings
 * texts, numbers and booleans to one text form and rejects everything else. parseInt then turns
 * that text into a number, and if either step fails the caller's default is returned. Writes store
 * text only, so what is written here reads back the same way. Changes stay in QSettings until
 * sync, which reports failure as an Error.
 */
#include "profiles/ProfileStore.h"

#include <QStringList>
#include <optional>

#include "common/Error.h"

namespace tarv {

namespace {

// The text of a stored value. The file holds only texts, but a value set in this process and not yet
// re-read may still carry its number type. Lists, maps, byte arrays and the like are of another kind.
std::optional<QString> storedText(const QVariant& value) {
  // A missing key gives an invalid QVariant, which falls to the default branch and so to the
  // caller's default.
  switch (value.typeId()) {
    case QMetaType::QString:
      return value.toString();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return value.toString();
    case QMetaType::Bool:
      // Booleans become "1"/"0", the text writeBool stores, so the value reads the same before and
      // after the file is re-read.
      return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
      return std::nullopt;
  }
}

std::optional<int> parseInt(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  bool ok = false;
  // Surrounding spaces are allowed, while other characters or a number beyond int's range fail: "
  // 42 " gives 42, "42x" gives nothing.
  const int value = text->trimmed().toInt(&ok, 10);
  return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

QString profileKeyForSettings(const QString& profileKey) {
  QString key = profileKey;
  // For example "C:\dict/a.di7" becomes "C:#dict#a.di7"; an empty key becomes "Default", the group
  // LoadProfileEntries leaves out.
  key.replace(QLatin1Char('/'), QLatin1Char('#')).replace(QLatin1Char('\\'), QLatin1Char('#'));
  return key.isEmpty() ? QStringLiteral("Default") : key;
}

ProfileStore::ProfileStore(const QString& profileKey)
    : key_(profileKeyForSettings(profileKey)),
      group_(QStringLiteral("Profiles/") + key_ + QLatin1Char('/')),
      settings_(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7")) {}

bool ProfileStore::contains(const QString& name) const { return settings_.contains(path(name)); }

QString ProfileStore::readText(const QString& name, const QString& defaultValue) const {
  return storedText(settings_.value(path(name))).value_or(defaultValue);
}

int ProfileStore::readInt(const QString& name, int defaultValue) const {
  return parseInt(storedText(settings_.value(path(name)))).value_or(defaultValue);
}

int ProfileStore::readInt(const QString& name, int defaultValue, int minimum, int maximum) const {
  const int value = readInt(name, defaultValue);
  // For example a stored 500 with the range 0..100 reads as defaultValue, not as 100.
  return value >= minimum && value <= maximum ? value : defaultValue;
}

bool ProfileStore::readBool(const QString& name, bool defaultValue) const {
  const std::optional<QString> text = storedText(settings_.value(path(name)));
  // The number check comes first, so "2" is true and " 0 " false; text other than true/false, in
  // any case, gives the default.
  if (const std::optional<int> number = parseInt(text)) return *number != 0;
  if (text && text->trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (text && text->trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  return defaultValue;
}

DictSet ProfileStore::readDictSet(const QString& name, DictSet defaultValue) const {
  const QVariant value = settings_.value(path(name));
  // An unquoted "0,2" comes back from QSettings as a string list, and joining it with commas
  // restores "0,2" for DictSetFromText.
  if (value.typeId() == QMetaType::QStringList) {
    return DictSetFromText(value.toStringList().join(QLatin1Char(',')));
  }
  const std::optional<QString> text = storedText(value);
  return text ? DictSetFromText(*text) : defaultValue;
}

void ProfileStore::writeText(const QString& name, const QString& value) {
  settings_.setValue(path(name), value);
}

void ProfileStore::writeInt(const QString& name, int value) {
  settings_.setValue(path(name), QString::number(value));
}

void ProfileStore::writeBool(const QString& name, bool value) {
  settings_.setValue(path(name), value ? QStringLiteral("1") : QStringLiteral("0"));
}

void ProfileStore::writeDictSet(const QString& name, DictSet value) {
  settings_.setValue(path(name), DictSetToText(value));
}

QVariantMap ProfileStore::readStorage() const {
  QVariantMap values;
  settings_.beginGroup(storageGroup());
  for (const QString& name : settings_.childKeys()) values.insert(name, settings_.value(name));
  settings_.endGroup();
  return values;
}

void ProfileStore::writeStorage(const QVariantMap& values) {
  // The old store is removed first, so keys absent from values do not survive the write.
  settings_.remove(storageGroup());
  settings_.beginGroup(storageGroup());
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    const QVariant& value = it.value();
    const int type = value.typeId();
    // Both list kinds are kept as string lists; a value that converts to no string is skipped.
    if (type == QMetaType::QStringList || type == QMetaType::QVariantList) {
      settings_.setValue(it.key(), value.toStringList());
    } else if (type == QMetaType::Bool) {
      settings_.setValue(it.key(), value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (value.canConvert<QString>()) {
      settings_.setValue(it.key(), value.toString());
    }
  }
  settings_.endGroup();
}

QByteArray ProfileStore::readBarLayout() const {
  const QString text = readText(QStringLiteral("Bars/Layout"));
  // Damaged text stops the decoding and yields an empty layout rather than partial bytes; a
  // missing value reads as empty text and decodes to empty.
  auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  return decoded ? *decoded : QByteArray();
}

void ProfileStore::writeBarLayout(const QByteArray& layout) {
  writeText(QStringLiteral("Bars/Layout"), QString::fromLatin1(layout.toBase64()));
}

QRect ProfileStore::readUserWindowBounds() const {
  return QRect(readInt(QStringLiteral("FormUserLeft"), 0), readInt(QStringLiteral("FormUserTop"), 0),
               readInt(QStringLiteral("FormUserWidth"), 420), readInt(QStringLiteral("FormUserHeight"), 300));
}

void ProfileStore::writeUserWindowBounds(const QRect& bounds) {
  writeInt(QStringLiteral("FormUserTop"), bounds.top());
  writeInt(QStringLiteral("FormUserLeft"), bounds.left());
  writeInt(QStringLiteral("FormUserWidth"), bounds.width());
  writeInt(QStringLiteral("FormUserHeight"), bounds.height());
}

void ProfileStore::sync() {
  settings_.sync();
  // sync itself returns nothing, so the status is read afterwards to learn whether the write
  // succeeded.
  switch (settings_.status()) {
    case QSettings::NoError:
      return;
    case QSettings::AccessError:
      throw Error(QStringLiteral("Nastavení se nepodařilo uložit do souboru „%1“.").arg(settings_.fileName()));
    case QSettings::FormatError:
      throw Error(QStringLiteral("Soubor nastavení „%1“ je poškozený, nastavení se neuložilo.")
                      .arg(settings_.fileName()));
  }
}

}  // namespace tarv
