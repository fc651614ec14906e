// tarvelo-icons FOLDER: writes the programs' icons as PNG files into FOLDER/hicolor/<n>x<n>/apps at the
// sizes desktops ask for, from the same drawings the windows use. Run by the build for installation.
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>

#include "control/forms/ControlIcons.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "Použití: tarvelo-icons SLOŽKA\n");
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  const std::pair<const char*, QIcon> icons[] = {{"tarvctl7", tarv::icons::controlPanelIcon()},
                                                 {"tarv7", tarv::icons::dictionaryProgramIcon()}};
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
    if (!QDir().mkpath(folder)) return 1;
    for (const auto& [name, icon] : icons) {
      if (!icon.pixmap(size, size).save(QStringLiteral("%1/%2.png").arg(folder, QLatin1String(name)))) return 1;
    }
  }
  return 0;
}
