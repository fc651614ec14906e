#pragma once
// Functions of a shared library that is loaded when first needed instead of linked: every start of
// tarvelo would otherwise load (and relocate) libraries that only one command uses.
#include <QLibrary>

namespace tarv {

// Sets function to the library's symbol name; false when the library or the symbol is missing.
template <typename Function>
bool resolveFunction(QLibrary& library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(library.resolve(name));
  return function != nullptr;
}

}  // namespace tarv
