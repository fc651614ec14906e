// The database open string must open exactly the named file, whatever characters its path holds.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include "common/Error.h"
#include "common/Utility.h"
#include "tests/support/TestEnvironment.h"

using namespace tarv;

namespace {

// Opens the string as the program does and reads back the one value the file was made with.
QString markerThrough(const QString& connection) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(connection.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  QString marker;
  sqlite3_stmt* statement = nullptr;
  if (rc == SQLITE_OK && sqlite3_prepare_v2(db, "SELECT value FROM marker", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    marker = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  } else {
    ADD_FAILURE() << connection.toStdString() << ": " << sqlite3_errmsg(db);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return marker;
}

void createWithMarker(const QString& path, const QString& marker) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr),
            SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE marker(value TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO marker VALUES (?1)", -1, &statement, nullptr), SQLITE_OK);
  const QByteArray text = marker.toUtf8();
  sqlite3_bind_text(statement, 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

}  // namespace

TEST(BuildConnectionString, OpensExactlyThatFile) {
  test::ScratchDir scratch;
  // Near-twins of each name sit next to it: a string cut at "?" or "#", or with "%20" decoded the wrong
  // way, would open (or create) another file instead of failing loudly.
  const QStringList names = {"slovník s mezerou.di7", "otázka?mode=memory.di7", "křížek#část.di7",
                             "procenta%20a%25.di7", "Žluťoučký kůň ☃.di7", "dvojitá//lomítka.di7"};
  ASSERT_TRUE(QDir(scratch.path()).mkpath("dvojitá"));
  createWithMarker(scratch.file("otázka"), "cut at ?");
  createWithMarker(scratch.file("křížek"), "cut at #");
  createWithMarker(scratch.file("procenta a%.di7"), "decoded twice");
  for (const QString& name : names) createWithMarker(scratch.path() + "/" + name, name);

  for (const QString& name : names) {
    const QString path = scratch.path() + "/" + name;
    const QString connection = BuildConnectionString(path, "/opt/tarvelo/");
    EXPECT_TRUE(connection.startsWith("file:")) << connection.toStdString();
    EXPECT_EQ(markerThrough(connection), name) << connection.toStdString();
  }
  // A path that starts with "//" is still a path, not a host name.
  const QString doubled = "/" + scratch.path() + "/" + names.first();
  EXPECT_EQ(markerThrough(BuildConnectionString(doubled, QString())), names.first());
}

TEST(BuildConnectionString, MakesRelativePathsAbsoluteAndRefusesAnEmptyOne) {
  test::ScratchDir scratch;
  createWithMarker(scratch.file("relativní.di7"), "relative");
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(scratch.path()));
  const QString connection = BuildConnectionString("relativní.di7", QString());
  QDir::setCurrent(previous);
  EXPECT_EQ(markerThrough(connection), "relative") << "opened after the working folder changed back";

  EXPECT_THROW(BuildConnectionString(QString(), "/opt/tarvelo/"), Error);
}
