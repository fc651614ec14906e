#pragma once
// Typed access to one profile's values in the application's settings:
// QSettings("Quendel Soft", "Tarvelo7"), group "Profiles/<profile key>". Every value is written as text
// ("0"/"1" for booleans, decimal for integers, set text for dictionary sets) and read with a default:
// a missing value, a value of another kind (a list or a map stored there by some other tool) and, for
// numbers, a text that is not a number all give the default, so a damaged profile never stops loading.
//
// The profile's sub-groups: "Storage/params" keeps the main window's property store (history lists and
// panel sizes), "Bars" its toolbar layout.
#include <QByteArray>
#include <QRect>
#include <QSettings>
#include <QString>
#include <QVariantMap>

#include "profiles/Languages.h"

namespace tarv {

// QSettings reads "/" as a group separator, so a profile key keeps neither "/" nor "\": both become "#",
// as they do when the key is derived from the database path. An empty key names the profile "Default".
QString profileKeyForSettings(const QString& profileKey);

class ProfileStore {
 public:
  explicit ProfileStore(const QString& profileKey);

  QString profileKey() const { return key_; }
  bool contains(const QString& name) const;

  QString readText(const QString& name, const QString& defaultValue = {}) const;
  int readInt(const QString& name, int defaultValue) const;
  // A number outside minimum..maximum reads as the default as well.
  int readInt(const QString& name, int defaultValue, int minimum, int maximum) const;
  // Read as an integer: any non-zero number is true. "true"/"false", which QSettings itself writes for
  // booleans, are understood too.
  bool readBool(const QString& name, bool defaultValue) const;
  // Set text ("0,2,16"); an unquoted "1,2" in the file reads back from QSettings as a list of two
  // texts, which is the same set.
  DictSet readDictSet(const QString& name, DictSet defaultValue) const;

  void writeText(const QString& name, const QString& value);
  void writeInt(const QString& name, int value);
  void writeBool(const QString& name, bool value);
  void writeDictSet(const QString& name, DictSet value);

  // The main window's property store. Lists are kept as string lists and numbers as text; a list of
  // one item comes back as its text and an empty list as nothing, so the window reads lists with
  // QVariant::toStringList() and numbers with toInt(). Writing replaces the whole store.
  QVariantMap readStorage() const;
  void writeStorage(const QVariantMap& values);

  // The toolbar layout, kept as base64 text; empty when none is stored or the text is damaged.
  QByteArray readBarLayout() const;
  void writeBarLayout(const QByteArray& layout);

  // Placement of the user dictionary window: FormUserLeft/Top/Width/Height, default 0, 0, 420 × 300.
  QRect readUserWindowBounds() const;
  void writeUserWindowBounds(const QRect& bounds);

  // Writes pending changes to the file; a file that cannot be written raises an Error.
  void sync();

 private:
  QString path(const QString& name) const { return group_ + name; }
  QString storageGroup() const { return group_ + QStringLiteral("Storage/params"); }

  QString key_;
  QString group_;  // "Profiles/<key>/"
  mutable QSettings settings_;
};

}  // namespace tarv
