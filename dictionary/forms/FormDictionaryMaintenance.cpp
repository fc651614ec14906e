// The main window's maintenance commands: compaction of the open database, and the rebuild window.
//
// The compaction runs on a thread of its own so that the window keeps painting while a large file is
// rewritten. The database is closed first (the engine's connection and those of the search threads),
// the database actions stay disabled until the first-start timer has opened the file again, and a
// failure is shown with its reason; the file is then as it was and is opened again all the same.
#include <QAction>
#include <QTimer>
#include <memory>

#include "common/Error.h"
#include "dictionary/core/Dictionary.h"
#include "dictionary/core/maintenance/Compaction.h"
#include "dictionary/forms/BackgroundRun.h"
#include "dictionary/forms/FormDictionary.h"
#include "dictionary/forms/SystemImportForm.h"

namespace tarv {

namespace {

const QString kCompactCaption = QStringLiteral("Komprimovat databázi");

// Commands that would open or rebuild a file while the current one is being replaced.
const char* const kFileActions[] = {"FileOpen", "SystemImport"};

}  // namespace

void TFormDictionary::CompactDatabaseExecute() {
  if (findChild<BackgroundRun*>(QStringLiteral("Compaction"))) return;
  const QString path = engine_->DataSource;
  // A file that cannot be written is refused while it is still open, so the user loses nothing.
  try {
    const QString refusal = engine_->WriteProtectionReason();
    if (!refusal.isEmpty()) throw Error(refusal);
    maintenance::checkCompactable(path);
  } catch (const Error& error) {
    showMessage(kCompactCaption, error.message(), MessageIcon::Error);
    return;
  }

  processEvents();
  setStatusText(0, QStringLiteral("Komprimuje se..."));
  processEvents();
  setBusyCursor(true);
  engine_->SetConnected(false);
  engine_->SetDatabaseActionsEnabled(false);
  for (const char* name : kFileActions) action(QLatin1String(name))->setEnabled(false);

  auto failure = std::make_shared<QString>();
  auto* run = new BackgroundRun(
      this,
      [path, failure] {
        try {
          maintenance::CompactDatabaseFile(path);
        } catch (const Error& error) {
          *failure = error.message();
        } catch (const std::exception& error) {
          *failure = QString::fromLocal8Bit(error.what());
        }
      },
      [this, failure] {
        if (auto* finished = findChild<BackgroundRun*>(QStringLiteral("Compaction"))) finished->deleteLater();
        setBusyCursor(false);
        setStatusText(0, QString());
        for (const char* name : kFileActions) action(QLatin1String(name))->setEnabled(true);
        if (!failure->isEmpty()) showMessage(kCompactCaption, *failure, MessageIcon::Error);
        // The same steps as at the start open the file again, compacted or as it was.
        FirstStartTimer->start();
      });
  run->setObjectName(QStringLiteral("Compaction"));
}

void TFormDictionary::SystemImportExecute() {
  auto* form = findChild<TSystemImportForm*>(QStringLiteral("SystemImportForm"));
  if (!form) {
    form = new TSystemImportForm(this);
    form->setWindowFlag(Qt::Window);
    // The rebuild writes the file through connections of its own; the window's connection is closed
    // meanwhile, so no write from the window can land in a file that is about to be replaced.
    form->databaseClosing = [this] {
      setStatusText(0, QStringLiteral("Import databáze..."));
      engine_->SetConnected(false);
      engine_->SetDatabaseActionsEnabled(false);
      for (const char* name : kFileActions) action(QLatin1String(name))->setEnabled(false);
    };
    form->writeRefusal = [this] { return engine_->WriteProtectionReason(); };
    form->databaseReleased = [this] {
      setStatusText(0, QString());
      for (const char* name : kFileActions) action(QLatin1String(name))->setEnabled(true);
      FirstStartTimer->start();
    };
  }
  if (!form->isRunning()) form->setDatabase(engine_->DataSource, engine_->OriginalDatabaseName);
  form->show();
  form->raise();
  form->activateWindow();
}

}  // namespace tarv
