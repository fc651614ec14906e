/*
 * Builds the update tab and drives its two background jobs. A 4-second timer resolves the host of
 * the update manifest address, but only while this page is the visible tab and no lookup is
 * pending, and shows the result in LabelConnectionInfo. The button asks for confirmation and then
 * starts an update::UpdateCheck with the manifest address, the installation folder and the program
 * version. Its status lines are appended to ResultMemo and its file progress drives
 * DownloadProgressBar. Its finished signal re-enables the button and schedules the check for
 * deletion. stopConnectionTimer stops the timer and cancels any pending lookup.
 */
#include "control/forms/UpdatePage.h"

#include <QHBoxLayout>
#include <QHostAddress>
#include <QHostInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <QDir>
#include <climits>

#include "common/Utility.h"
#include "control/core/update/UpdateCheck.h"
#include "control/core/update/UpdateAddress.h"
#include "control/forms/FormControl.h"

namespace tarv {

UpdatePage::UpdatePage(TFormControl* form) : form_(form) {
  setObjectName(QStringLiteral("TabUpdate"));
  LabelConnectionInfo = new QLabel(QStringLiteral("Kontrola připojení..."), this);
  LabelConnectionInfo->setObjectName(QStringLiteral("LabelConnectionInfo"));
  ResultMemo = new QPlainTextEdit(this);
  ResultMemo->setObjectName(QStringLiteral("ResultMemo"));
  ResultMemo->setReadOnly(true);
  ResultMemo->setPlainText(
      QStringLiteral("Máte-li na tomto počítači možnost připojení k Internetu, můžete automaticky aktualizovat "
                     "aplikaci Tarvelo na nejnovější verzi, pokud je patřičná aktualizace (update) k dispozici.\n\n"
                     "Připojte se k Internetu a stiskněte tlačítko Aktualizovat...\n\n"
                     "Pokud se aktualizace nezdaří nebo nemáte možnost připojení k Internetu z tohoto místa, pak si "
                     "můžete nejnovější update stáhnout odjinud z webových stránek programu Tarvelo, sekce download a "
                     "nainstalovat dodatečně."));
  UpdateButton = new QPushButton(QStringLiteral("Aktualizovat"), this);
  UpdateButton->setObjectName(QStringLiteral("UpdateButton"));
  UpdateButton->setToolTip(QStringLiteral("Spustit aktualizaci na novější verzi"));
  connect(UpdateButton, &QPushButton::clicked, this, &UpdatePage::UpdateButtonClick);
  DownloadProgressBar = new QProgressBar(this);
  DownloadProgressBar->setObjectName(QStringLiteral("DownloadProgressBar"));
  DownloadProgressBar->hide();

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(DownloadProgressBar, 1);
  bottom->addStretch();
  bottom->addWidget(UpdateButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LabelConnectionInfo);
  layout->addWidget(ResultMemo, 1);
  layout->addLayout(bottom);

  ConnectionTimer = new QTimer(this);
  // Milliseconds, so the indicator is refreshed every 4 seconds; the first check runs one interval
  // after construction.
  ConnectionTimer->setInterval(4000);
  connect(ConnectionTimer, &QTimer::timeout, this, &UpdatePage::ConnectionTimerTimer);
  ConnectionTimer->start();
}

void UpdatePage::stopConnectionTimer() {
  ConnectionTimer->stop();
  // The reset lets a later tick start a new lookup even though the callback, which otherwise
  // clears lookupId_, will not run for an aborted lookup.
  if (lookupId_ >= 0) QHostInfo::abortHostLookup(lookupId_);
  lookupId_ = -1;
}

void UpdatePage::ConnectionTimerTimer() {
  // lookupId_ of -1 means no lookup is outstanding, so a slow resolution is never overlapped by a
  // second one.
  if (form_->PageControl->currentWidget() != this || lookupId_ >= 0) return;
  const QString host = QUrl(update::updateManifestAddress()).host();
  // A manifest address with no host part cannot be resolved and is shown as inactive without any
  // network call.
  if (host.isEmpty()) {
    LabelConnectionInfo->setText(QStringLiteral("Připojení k serveru: Neaktivní"));
    return;
  }
  // lookupHost returns at once with an ID; the lambda runs later on this object's thread and
  // clears the ID first, so the next tick may look up again.
  lookupId_ = QHostInfo::lookupHost(host, this, [this](const QHostInfo& info) {
    lookupId_ = -1;
    bool found = false;
    // A failed lookup gives no addresses, so found stays false and the label reads inactive.
    for (const QHostAddress& address : info.addresses()) found = found || !address.isNull();
    LabelConnectionInfo->setText(found ? QStringLiteral("Připojení k serveru: Aktivní")
                                       : QStringLiteral("Připojení k serveru: Neaktivní"));
  });
}

void UpdatePage::WebUpdateStatus(const QString& line) { ResultMemo->appendPlainText(line); }

bool UpdatePage::canUpdate() const { return true; }

QString UpdatePage::installationFolder() const {
  // For example "/opt/tarvelo/bin" becomes "/opt/tarvelo", because cleanPath resolves the "..".
  return QDir::cleanPath(form_->programFolder() + QStringLiteral("/.."));
}

void UpdatePage::UpdateButtonClick() {
  if (!canUpdate()) return;
  if (QMessageBox::question(this, QStringLiteral("Automatický update"),
                            QStringLiteral("Opravdu chcete zahájit aktualizaci?")) != QMessageBox::Yes) {
    return;
  }
  ResultMemo->clear();
  // repaint draws the emptied memo at once, before the update starts producing new lines.
  ResultMemo->repaint();
  form_->setLastChecked(QDate::currentDate());
  // Kept disabled until finished, so a second UpdateCheck cannot start while one is running.
  UpdateButton->setEnabled(false);
  // Parented to this page; its lifetime ends through the deleteLater in the finished handler.
  auto* check = new update::UpdateCheck(update::updateManifestAddress(), installationFolder(), GetProgramVersion(), this);
  // The check calls this before closing running programs and goes on only when the answer is Yes.
  check->confirmClosingPrograms = [this] {
    return QMessageBox::question(this, QStringLiteral("Automatický update"),
                                 QStringLiteral("Některé aplikace je nutno před aktualizací uzavřít. Pokračovat?")) ==
           QMessageBox::Yes;
  };
  connect(check, &update::UpdateCheck::status, this, &UpdatePage::WebUpdateStatus);
  connect(check, &update::UpdateCheck::fileProgress, this, [this](const QString&, qint64 done, qint64 total) {
    // QProgressBar takes int, so sizes are capped at INT_MAX; a 3221225472-byte file shows a
    // maximum of 2147483647, and the bar stays full once done passes that cap.
    DownloadProgressBar->setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
    DownloadProgressBar->setValue(static_cast<int>(std::min<qint64>(done, INT_MAX)));
    DownloadProgressBar->show();
  });
  connect(check, &update::UpdateCheck::finished, this, [this, check] {
    UpdateButton->setEnabled(true);
    DownloadProgressBar->hide();
    // deleteLater, not delete, because this runs inside a signal that check itself emitted.
    check->deleteLater();
  });
  check->start();
}

}  // namespace tarv
