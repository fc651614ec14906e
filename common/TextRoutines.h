#pragma once
// Small text routines used for profile keys, settings fields, result texts and messages.
#include <QChar>
#include <QString>

namespace tarv {

// Replaces, one after another, each character from[p] by to[p], or removes it when `to` is shorter.
QString ReplaceChars(const QString& text, const QString& from, const QString& to);

// Case-sensitive replacement of every occurrence; replaced text is never searched again, so replacing
// "a" by "aa" ends. An empty `oldText` finds nothing.
QString ReplaceText(const QString& text, const QString& oldText, const QString& newText);

// The n-th field (from 1) of `text` split by `separator`; empty when there are fewer fields; the whole
// text when n <= 0.
QString GetField(const QString& text, QChar separator, int n);

// Every double quote written twice.
QString DoubleQuotes(const QString& text);

// The part before the first `stop` character; the whole text when it does not occur.
QString TextBefore(const QString& text, QChar stop);

// Same length; each of ! " ( ) , - / ? becomes a space.
QString SeparatorsToSpaces(const QString& text);

// Whole seconds as hours:mm:ss, hours without leading zeros (3725 -> "1:02:05"). A negative span
// (the clock went back) shows as 0:00:00.
QString FormatDuration(qint64 seconds);

}  // namespace tarv
