/*
 * Reaches the X server through libX11 functions resolved once at run time from a copy already
 * loaded in the process, and through the display connection that Qt's xcb platform exposes. Each
 * public function returns its empty answer (nothing, false or 0) when either of these is missing.
 * The layouts come from the root window's _XKB_RULES_NAMES property, and a layout's position in
 * its comma list is its XKB group. Activating locks that group, and the active layout is found by
 * matching the current group back to the same list.
 */
#include "platform/KeyboardLayout.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QHash>
#include <QStringList>
#include <dlfcn.h>

// The X library is used only when the desktop's own connection (Qt's xcb platform) has already loaded
// it; its functions are looked up at run time, so the program neither links nor needs it elsewhere.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tarv {

namespace {

// Typed from the X declarations so that the compiler checks every call, though the program does
// not link the library.
struct XFunctions {
  decltype(&::XInternAtom) internAtom = nullptr;
  decltype(&::XGetWindowProperty) getWindowProperty = nullptr;
  decltype(&::XDefaultRootWindow) defaultRootWindow = nullptr;
  decltype(&::XFree) free = nullptr;
  decltype(&::XFlush) flush = nullptr;
  decltype(&::XkbLockGroup) lockGroup = nullptr;
  decltype(&::XkbGetState) getState = nullptr;

  // All seven must resolve. If one is missing, the whole feature is off rather than part of it.
  bool complete() const {
    return internAtom && getWindowProperty && defaultRootWindow && free && flush && lockGroup && getState;
  }
};

const XFunctions* xFunctions() {
  // Resolved once, on the first call. RTLD_NOLOAD makes dlopen fail instead of loading libX11 when
  // the process has not loaded it already.
  static const XFunctions functions = [] {
    XFunctions f;
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return f;
    f.internAtom = reinterpret_cast<decltype(f.internAtom)>(dlsym(library, "XInternAtom"));
    f.getWindowProperty = reinterpret_cast<decltype(f.getWindowProperty)>(dlsym(library, "XGetWindowProperty"));
    f.defaultRootWindow = reinterpret_cast<decltype(f.defaultRootWindow)>(dlsym(library, "XDefaultRootWindow"));
    f.free = reinterpret_cast<decltype(f.free)>(dlsym(library, "XFree"));
    f.flush = reinterpret_cast<decltype(f.flush)>(dlsym(library, "XFlush"));
    f.lockGroup = reinterpret_cast<decltype(f.lockGroup)>(dlsym(library, "XkbLockGroup"));
    f.getState = reinterpret_cast<decltype(f.getState)>(dlsym(library, "XkbGetState"));
    return f;
  }();
  // Callers test this one pointer instead of each function.
  return functions.complete() ? &functions : nullptr;
}

// The desktop's X connection, or null on any other platform.
Display* xDisplay() {
  // qGuiApp is null before the application object exists, and nativeInterface gives null on any
  // platform other than xcb.
  auto* application = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return application ? application->display() : nullptr;
}

// The layouts of the XKB rules names that the X server keeps on its root window:
// rules, model, layout ("us,cz"), variant and options, each ended by a zero byte.
QStringList xkbLayoutNames(const XFunctions& x, Display* display) {
  // Passing True returns None instead of creating the atom when the server holds no such property.
  const Atom rulesNames = x.internAtom(display, "_XKB_RULES_NAMES", True);
  if (rulesNames == None) return {};
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long remaining = 0;
  unsigned char* value = nullptr;
  // The length is counted in 32-bit units, so at most 4096 bytes are read. A longer value is cut
  // off.
  const int status = x.getWindowProperty(display, x.defaultRootWindow(display), rulesNames, 0, 1024, False,
                                         XA_STRING, &type, &format, &items, &remaining, &value);
  if (status != Success || !value) return {};
  // The bytes are copied before XFree because the buffer belongs to Xlib. The type check comes
  // after the free so that the buffer is released on every path.
  const QByteArray bytes(reinterpret_cast<const char*>(value), static_cast<qsizetype>(items));
  x.free(value);
  if (type != XA_STRING || format != 8) return {};
  // For example "evdev", "pc105", "us,cz", "", "" split on the zero bytes gives "us,cz" as field
  // 2.
  const QList<QByteArray> fields = bytes.split('\0');
  if (fields.size() < 3) return {};
  // Empty parts are kept so that each name's index stays equal to its group. Continuing the
  // example, "us" is group 0 and "cz" is group 1.
  return QString::fromLatin1(fields.at(2)).split(QLatin1Char(','), Qt::KeepEmptyParts);
}

}  // namespace

int languageIdOfXkbLayout(const QString& layout) {
  static const QHash<QString, int> languages = {
      {QStringLiteral("cz"), 1029}, {QStringLiteral("sk"), 1051}, {QStringLiteral("us"), 1033},
      {QStringLiteral("gb"), 2057}, {QStringLiteral("ie"), 6153}, {QStringLiteral("au"), 3081},
      {QStringLiteral("de"), 1031}, {QStringLiteral("at"), 3079}, {QStringLiteral("ch"), 2055},
      {QStringLiteral("fr"), 1036}, {QStringLiteral("be"), 2060}, {QStringLiteral("ca"), 3084},
      {QStringLiteral("ru"), 1049}, {QStringLiteral("ua"), 1058}, {QStringLiteral("by"), 1059},
      {QStringLiteral("es"), 3082}, {QStringLiteral("latam"), 11274}, {QStringLiteral("pl"), 1045},
      {QStringLiteral("it"), 1040}, {QStringLiteral("pt"), 2070}, {QStringLiteral("br"), 1046},
      {QStringLiteral("hu"), 1038}, {QStringLiteral("nl"), 1043}, {QStringLiteral("se"), 1053},
      {QStringLiteral("no"), 1044}, {QStringLiteral("dk"), 1030}, {QStringLiteral("fi"), 1035},
  };
  // Trimming and lowercasing make " CZ " give 1029. A name missing from the table gives 0.
  return languages.value(layout.trimmed().toLower(), 0);
}

QList<KeyboardLayout> installedKeyboardLayouts() {
  const XFunctions* x = xFunctions();
  Display* display = x ? xDisplay() : nullptr;
  if (!display) return {};
  QList<KeyboardLayout> layouts;
  const QStringList names = xkbLayoutNames(*x, display);
  // XkbNumKbdGroups caps the list at four groups, and names beyond the fourth are dropped.
  for (int group = 0; group < names.size() && group < XkbNumKbdGroups; ++group) {
    layouts.append({languageIdOfXkbLayout(names.at(group)), names.at(group).trimmed(), group});
  }
  return layouts;
}

bool activateKeyboardLayout(int languageId) {
  // Layouts of unknown language carry 0, so without this check an id of 0 would lock one of them.
  if (languageId <= 0) return false;
  const XFunctions* x = xFunctions();
  Display* display = x ? xDisplay() : nullptr;
  if (!display) return false;
  // The first layout of the language wins. With "cz,us,cz", language 1029 locks group 0.
  for (const KeyboardLayout& layout : installedKeyboardLayouts()) {
    if (layout.languageId != languageId) continue;
    // The lock is only queued in Xlib's buffer, so the flush sends it to the server at once.
    if (!x->lockGroup(display, XkbUseCoreKbd, static_cast<unsigned int>(layout.group))) return false;
    x->flush(display);
    return true;
  }
  return false;
}

int activeKeyboardLayout() {
  const XFunctions* x = xFunctions();
  Display* display = x ? xDisplay() : nullptr;
  if (!display) return 0;
  // A group that matches no listed layout, for example when no names could be read, gives 0.
  XkbStateRec state{};
  if (x->getState(display, XkbUseCoreKbd, &state) != Success) return 0;
  for (const KeyboardLayout& layout : installedKeyboardLayouts()) {
    if (layout.group == state.group) return layout.languageId;
  }
  return 0;
}

}  // namespace tarv
