// The program's entry: started without a database it hands over to the control panel next to it and
// ends, without a window and without touching the settings.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "tests/forms/FormsTestSupport.h"

namespace tarv::test {
namespace {

// tarv7 is built into the same folder as this test; a copy in a scratch folder finds the stand-in
// control panel placed next to it.
class ProgramStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString built = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tarv7"));
    if (!QFile::exists(built)) GTEST_SKIP() << "tarv7 is not built";
    program_ = scratch_.file(QStringLiteral("tarv7"));
    ASSERT_TRUE(QFile::copy(built, program_));
    marker_ = scratch_.file(QStringLiteral("control-panel-ran"));
    settingsFile_ = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Quendel Soft/Tarvelo7.conf"));
    QFile::remove(settingsFile_);
  }

  void placeControlPanel() {
    const QString path = scratch_.file(QStringLiteral("tarvctl7"));
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$PWD $#\" > '%1'\n").arg(marker_).toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  int run(const QStringList& arguments) {
    QProcess process;
    process.start(program_, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return process.exitCode();
  }

  ScratchDir scratch_;
  QString program_;
  QString marker_;
  QString settingsFile_;
};

TEST_F(ProgramStartTest, WithoutADatabaseItStartsTheControlPanelFromItsFolderAndEnds) {
  placeControlPanel();
  for (const QStringList& arguments : {QStringList{}, QStringList{QString()}}) {
    QFile::remove(marker_);
    EXPECT_EQ(run(arguments), 0);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(marker_); }));
    QFile marker(marker_);
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    // Started in its own folder, without arguments.
    EXPECT_EQ(QString::fromUtf8(marker.readAll()).trimmed(), QDir(scratch_.path()).canonicalPath() + QStringLiteral(" 0"));
  }
  EXPECT_FALSE(QFile::exists(settingsFile_));
}

TEST_F(ProgramStartTest, WithoutAControlPanelNothingHappens) {
  EXPECT_EQ(run({}), 0);
  EXPECT_FALSE(QFile::exists(marker_));
  EXPECT_FALSE(QFile::exists(settingsFile_));
}

}  // namespace
}  // namespace tarv::test
