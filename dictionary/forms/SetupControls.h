#pragma once
// The settings dialog's check boxes and number fields as one table: where each sits, its caption, the
// range and step of the number, its help context, and how it reads from and writes to the engine. The
// dialog builds its pages, loads and applies these rows from the table; the few controls that are not a
// plain check box or number (direction, word root, keyboards, titles, dictionaries, character) are
// built by hand beside them.
#include <QString>
#include <span>

namespace tarv {

class TDictionary;

enum class SetupPage { Search, Window, Dictionaries, Application, Speech };

struct SetupControl {
  enum Kind { Check, Number };
  const char* name;        // the control's object name (stAlwaysOnTop, ...)
  SetupPage page;
  const char16_t* group;   // caption of the group box it sits in
  Kind kind;
  const char16_t* caption;
  const char16_t* suffix;  // after a number ("ms"), or null
  int minimum, maximum, step;
  int helpContext;         // help::Context; 0: none
  const char* enables;     // a check box's dependent control, or null
  int (*read)(const TDictionary& engine);
  void (*apply)(TDictionary& engine, int value);
};

std::span<const SetupControl> setupControls();

}  // namespace tarv
