/*
 * Locates the control panel program beside the running executable and launches it detached, with
 * its own folder as working directory, once it is an executable file.
 */
#include "dictionary/forms/ControlPanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace tarv {

QString controlPanelProgram() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tarvctl7"));
}

bool startControlPanel() {
  const QFileInfo program(controlPanelProgram());
  if (!program.isFile() || !program.isExecutable()) return false;
  return QProcess::startDetached(program.absoluteFilePath(), {}, program.absolutePath());
}

}  // namespace tarv
