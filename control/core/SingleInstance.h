#pragma once
// One control panel per user. The first one listens on a local socket in the user's runtime folder
// ($XDG_RUNTIME_DIR, which only the user can enter; the temporary folder with the user id in the name
// otherwise). A second start connects, asks the first to come forward and ends. A socket file left by
// a panel that was killed answers no connection: it is removed and this start becomes the first.
#include <QObject>
#include <QString>

class QLocalServer;

namespace tarv {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);
  ~SingleInstance() override;

  static QString defaultSocketPath();

  // True when another panel answered and was asked to come forward: this start should end. Otherwise
  // this one listens from now on. Error when the socket cannot be made.
  bool handOverToRunning();

 signals:
  // A later start asked this panel to come forward.
  void raiseRequested();

 private:
  QString socketPath_;
  QLocalServer* server_ = nullptr;
};

}  // namespace tarv
