// Desktop launchers: where they land, what they hold, and that a desktop passes exactly our arguments.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include "common/Error.h"
#include "common/Utility.h"
#include "tests/support/TestEnvironment.h"

using namespace tarv;

namespace {

QString desktopFolder() { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }

// The raw "key=value" lines of a launcher, values still escaped as in the file.
QMap<QString, QString> entryLines(const QString& file) {
  QFile in(file);
  EXPECT_TRUE(in.open(QIODevice::ReadOnly));
  QMap<QString, QString> lines;
  const QStringList all = QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(all.value(0), "[Desktop Entry]");
  for (const QString& line : all.mid(1)) lines.insert(line.section('=', 0, 0), line.section('=', 1));
  return lines;
}

// Arguments with the characters that break launchers: blanks, quotes of both kinds, backslashes, the
// dollar and backtick of shells, the "%" of field codes, Czech letters, and an empty argument.
const QStringList kHardArguments = {"/home/eva/Slovníky/anglicko český.di7",
                                    "Anglicko-\"český\" 'slovník'",
                                    "C:\\Data\\en.di7",
                                    "100% $HOME `date`",
                                    "",
                                    "plain"};

}  // namespace

TEST(ShellLinks, DesktopShortcutLandsInTheUsersDesktopFolder) {
  ASSERT_TRUE(desktopFolder().startsWith(test::testHome())) << "the test must not touch the real desktop";
  QDir(desktopFolder()).removeRecursively();  // a missing folder is created

  const QString link = CreateDesktopShortcut("/opt/tarvelo/tarv7", {"/data/en.di7", "Anglicko-český"},
                                             "Anglicko-český", "Anglicko-český");
  EXPECT_EQ(link, QDir(desktopFolder()).filePath("Anglicko-český.desktop"));
  ASSERT_TRUE(QFileInfo::exists(link));
  EXPECT_TRUE(QFileInfo(link).isExecutable());

  const auto lines = entryLines(link);
  EXPECT_EQ(lines.value("Type"), "Application");
  EXPECT_EQ(lines.value("Name"), "Anglicko-český");
  EXPECT_EQ(lines.value("Comment"), "Anglicko-český");
  EXPECT_EQ(lines.value("Exec"), "/opt/tarvelo/tarv7 /data/en.di7 Anglicko-český");
  EXPECT_EQ(lines.value("Path"), "/opt/tarvelo");

  // The same name again overwrites; a name with the extension keeps it; "/" cannot make a subfolder.
  EXPECT_EQ(CreateDesktopShortcut("/opt/tarvelo/tarv7", {}, "Anglicko-český.desktop", "nový"), link);
  EXPECT_EQ(entryLines(link).value("Comment"), "nový");
  EXPECT_EQ(CreateDesktopShortcut("/opt/tarvelo/tarv7", {}, "A/B", "x"),
            QDir(desktopFolder()).filePath("A-B.desktop"));
}

// Hand-checked against the quoting rules of the Desktop Entry standard: an argument with reserved
// characters goes in double quotes with " ` $ \ escaped, "%" is doubled, and then every backslash is
// doubled once more as in any string value.
TEST(ShellLinks, ExecQuotesEachArgumentByTheStandard) {
  test::ScratchDir scratch;
  const QString link = scratch.file("quoting.desktop");
  CreateShellLink("/opt/Tarvelo 7/tarv7", kHardArguments, link, "řádek 1\nřádek 2");
  const auto lines = entryLines(link);
  EXPECT_EQ(lines.value("Exec"),
            "\"/opt/Tarvelo 7/tarv7\" \"/home/eva/Slovníky/anglicko český.di7\" "
            "\"Anglicko-\\\\\"český\\\\\" 'slovník'\" \"C:\\\\\\\\Data\\\\\\\\en.di7\" "
            "\"100%% \\\\$HOME \\\\`date\\\\`\" \"\" plain");
  EXPECT_EQ(lines.value("Path"), "/opt/Tarvelo 7");
  EXPECT_EQ(lines.value("Name"), "quoting");
  EXPECT_EQ(lines.value("Comment"), "řádek 1\\nřádek 2");  // a line break cannot end the value
}

// The real check: a desktop's launcher (GLib's, through "gio launch") starts the target and it receives
// exactly the arguments we gave, one by one.
TEST(ShellLinks, DesktopLauncherPassesTheArgumentsUnchanged) {
  const QString gio = QStandardPaths::findExecutable("gio");
  if (gio.isEmpty()) GTEST_SKIP() << "gio is not installed";
  test::ScratchDir scratch;
  const QString received = scratch.file("received.txt");
  // The target writes its arguments NUL-terminated, then renames the file into place, so the test
  // never reads half of it.
  const QString target = scratch.file("folder with space/echo args");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
  {
    QFile script(target);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$PWD\" \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                     .arg(received)
                     .toUtf8());
    script.close();
    ASSERT_TRUE(QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner));
  }
  const QString link = scratch.file("launch me.desktop");
  CreateShellLink(target, kHardArguments, link, "spouštěč");

  QProcess launcher;
  launcher.setProcessChannelMode(QProcess::MergedChannels);
  launcher.start(gio, {"launch", link});
  ASSERT_TRUE(launcher.waitForFinished(30000));
  ASSERT_EQ(launcher.exitCode(), 0) << launcher.readAll().toStdString();
  for (int waited = 0; !QFileInfo::exists(received) && waited < 300; ++waited) QThread::msleep(100);

  QFile in(received);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "the target never ran";
  QStringList arguments;
  for (const QByteArray& argument : in.readAll().split('\0')) arguments << QString::fromUtf8(argument);
  arguments.removeLast();  // after the last terminator
  ASSERT_FALSE(arguments.isEmpty());
  EXPECT_EQ(arguments.takeFirst(), QFileInfo(target).path()) << "runs in the target's folder";
  EXPECT_EQ(arguments, kHardArguments);
}

TEST(ShellLinks, FailuresAreReportedInCzech) {
  test::ScratchDir scratch;
  const struct {
    QString target, link;
  } cases[] = {
      {"/opt/tarvelo/tarv7", scratch.file("missing folder/x.desktop")},  // cannot write there
      {"", scratch.file("x.desktop")},                                   // nothing to start
      {"/opt/tarvelo/tarv7", scratch.file(".desktop")},                  // no name
  };
  for (const auto& c : cases) {
    try {
      CreateShellLink(c.target, {}, c.link, "popis");
      ADD_FAILURE() << "no error for " << c.link.toStdString();
    } catch (const Error& error) {
      EXPECT_TRUE(error.message().startsWith("Zástupce")) << error.message().toStdString();
    }
  }
}
