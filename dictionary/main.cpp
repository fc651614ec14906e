// tarv7 PATH NAME: the dictionary program for the profile of the database PATH, shown as NAME.
// Without a path it hands over to the control panel, which chooses a profile and starts it again.
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

#include "common/QtTranslation.h"
#include "common/TerminationSignal.h"
#include "dictionary/core/registry/DatabaseRegistration.h"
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
  tarv::installQtTranslation(app);
  QApplication::setApplicationName(QStringLiteral("tarv7"));
  QApplication::setOrganizationName(QStringLiteral("Quendel Soft"));
  QStringList arguments = QApplication::arguments().mid(1);
  try {
    arguments[0] = tarv::ProfileArgument(arguments[0], arguments.value(1));
  } catch (const tarv::Error& error) {
    QMessageBox::critical(nullptr, QStringLiteral("Tarvelo 7"), error.message());
    return 1;
  }
  tarv::TFormDictionary window(arguments);
  // Closing saves the profile as the close button does; quitting also ends an open dialog's loop.
  tarv::onTerminationSignal([&window] {
    window.close();
    QApplication::quit();
  });
  window.show();
  return QApplication::exec();
}
