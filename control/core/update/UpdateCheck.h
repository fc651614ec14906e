#pragma once
// One update run, started by the "Aktualizovat" button: fetch the manifest and its signature over HTTPS,
// check the signature, compare the versions, download every file into a temporary folder (removed at the
// end), check each against its size and SHA-256, ask running dictionaries of this user to close, and put
// the files in place with UpdateInstaller. Nothing in the installation changes before every file is
// checked. An installation the user cannot write only reports that a newer version exists.
//
// Runs on the thread that owns it, driven by Qt's network events; the window stays responsive. Every
// step reports a Czech status line; finished() comes once, at the end of every path.
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "control/core/update/UpdateManifest.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace tarv::update {

class UpdateCheck : public QObject {
  Q_OBJECT
 public:
  // `manifestUrl` must be https; the files lie beside it. `installation` is the folder the manifest's
  // names are relative to; `currentVersion` the version installed.
  UpdateCheck(QString manifestUrl, QString installation, QString currentVersion, QObject* parent = nullptr);
  ~UpdateCheck() override;

  // Asked before running dictionary programs are closed; false stops the update. Default: yes.
  std::function<bool()> confirmClosingPrograms;
  // The dictionary program whose running copies must close first (default "tarv7").
  QString programName = QStringLiteral("tarv7");

  void start();

 signals:
  void status(const QString& line);
  void fileProgress(const QString& name, qint64 done, qint64 total);
  // `installed`: the new version is in place.
  void finished(bool installed);

 private:
  void get(const QString& url, std::function<void(const QByteArray&)> done);
  void manifestArrived(const QByteArray& manifestText, const QByteArray& signatureText);
  void downloadNext();
  void install();
  void fail(const QString& line);
  QString fileUrl(const QString& name) const;

  QString manifestUrl_;
  QString installation_;
  QString currentVersion_;
  QNetworkAccessManager* network_ = nullptr;
  Manifest manifest_;
  std::unique_ptr<QTemporaryDir> downloads_;
  int next_ = 0;
  bool ended_ = false;
};

}  // namespace tarv::update
