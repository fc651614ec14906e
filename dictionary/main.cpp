// tarv7 PATH NAME: the dictionary program for the profile of the database PATH, shown as NAME.
// Without a path it hands over to the control panel, which chooses a profile and starts it again.
#include <QApplication>
#include <QCoreApplication>

#include "dictionary/forms/ControlPanel.h"
#include "dictionary/forms/FormDictionary.h"

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '\0') {
    // No window, no settings: only start the control panel when it is there.
    QCoreApplication app(argc, argv);
    tarv::startControlPanel();
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tarv7"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tarvelo 7"));
  QApplication::setOrganizationName(QStringLiteral("Quendel Soft"));
  tarv::TFormDictionary window(QApplication::arguments().mid(1));
  window.show();
  return QApplication::exec();
}
