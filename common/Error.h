#pragma once
// Every failure the user may see travels as tarv::Error carrying the Czech text to show; the handler of
// the user's command catches it and puts the text into a message box, the status bar or the console.
#include <QByteArray>
#include <QString>
#include <exception>

namespace tarv {

class Error : public std::exception {
 public:
  explicit Error(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
  const QString& message() const noexcept { return message_; }
  const char* what() const noexcept override { return utf8_.constData(); }

 private:
  QString message_;
  QByteArray utf8_;
};

}  // namespace tarv
