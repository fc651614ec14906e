// tarvctl7: the control panel of the dictionary. One runs per user; a second start brings the first forward.
#include <QApplication>

#include "common/Error.h"
#include "common/QtTranslation.h"
#include "common/TerminationSignal.h"
#include "control/core/SingleInstance.h"
#include "control/forms/FormControl.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tarvctl7"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tarvelo 7 - Ovládací panel"));
  QApplication::setOrganizationName(QStringLiteral("Quendel Soft"));
  QApplication::setDesktopFileName(QStringLiteral("tarvctl7"));
  // The panel lives on in the tray while its window is hidden; only its own close ends it.
  QApplication::setQuitOnLastWindowClosed(false);

  // Qt's own texts (Ano/Ne, the file and font dialogs) in Czech.
  tarv::installQtTranslation(app);

  tarv::SingleInstance instance;
  try {
    if (instance.handOverToRunning()) return 0;
  } catch (const tarv::Error& error) {
    qWarning("%s", error.what());  // a second panel may then start: better than none
  }
  tarv::TFormControl window;
  QObject::connect(&instance, &tarv::SingleInstance::raiseRequested, &window, &tarv::TFormControl::bringToFront);
  tarv::onTerminationSignal([&window] { window.close(); });
  window.showAtStart();
  return QApplication::exec();
}
