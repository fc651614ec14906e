// What the profile keeps of the window: the history lists and panel sizes ("Storage"), the bar layout
// ("Bars") and the window's placement.
#include <QAction>
#include <QComboBox>
#include <QDataStream>
#include <QIODevice>
#include <QListWidget>
#include <QMenuBar>
#include <QStatusBar>

#include "dictionary/forms/CaptionedPanel.h"
#include "dictionary/forms/FormDictionary.h"
#include "dictionary/forms/PanelSplitter.h"
#include "dictionary/forms/WindowPlacement.h"

namespace tarv {

namespace {

// The bar layout is the main window's own state plus the two bars it does not cover: the menu bar and
// the status bar. A layout without our header (from an older build) is read as the state alone.
constexpr quint32 kBarLayoutMagic = 0x54424c31;  // "TBL1"
constexpr int kBarStateVersion = 1;

QStringList itemsOf(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items.append(list->item(i)->text());
  return items;
}

void setList(QListWidget* list, const QStringList& items) {
  list->clear();
  list->addItems(items);
}

}  // namespace

// The panels of the trees and the history keep their height as a share of their splitter besides the
// pixels: pixels taken in a maximised window squeeze the panel beside them once the window is restored.
// A hidden history panel has no height of its own: what was loaded is saved again.
QVariantMap TFormDictionary::saveStorage() const {
  QVariantMap values;
  values.insert(QStringLiteral("Lang1HistoryListBox.Items"), itemsOf(Lang1HistoryListBox));
  values.insert(QStringLiteral("Lang2HistoryListBox.Items"), itemsOf(Lang2HistoryListBox));
  values.insert(QStringLiteral("Lang1PatternHistory.Items"), Lang1PatternHistory);
  values.insert(QStringLiteral("Lang2PatternHistory.Items"), Lang2PatternHistory);
  const bool historyShown = Panel12->isVisible();
  auto historyValue = [&](const char* key, int shown) {
    const QString name = QLatin1String(key);
    if (historyShown) {
      values.insert(name, shown);
    } else if (loadedStorage_.contains(name)) {
      values.insert(name, loadedStorage_.value(name));
    }
  };
  historyValue("AdvPanel2.Height", Panel12->panelSize());
  historyValue("AdvPanel2.FullHeight", Panel12->panelFullSize());
  historyValue("Panel12.Width", Splitter12_345->panelSize());
  auto share = [&](const char* key, const PanelSplitter* splitter) {
    if (splitter->share() > 0 && splitter->share() < 1) values.insert(QLatin1String(key), splitter->share());
  };
  share("AdvPanel2.Share", Panel12);
  share("AdvPanel4.Share", Panel34);
  values.insert(QStringLiteral("AdvPanel4.Collaps"), AdvPanel4->isCollapsed() ? 1 : 0);
  values.insert(QStringLiteral("AdvPanel4.Height"), Panel34->panelSize());
  values.insert(QStringLiteral("AdvPanel4.FullHeight"), Panel34->panelFullSize());
  values.insert(QStringLiteral("AdvPanel5.Collaps"), AdvPanel5->isCollapsed() ? 1 : 0);
  values.insert(QStringLiteral("AdvPanel5.Height"), Panel34_5->panelSize());
  values.insert(QStringLiteral("AdvPanel5.FullHeight"), Panel34_5->panelFullSize());
  return values;
}

void TFormDictionary::loadStorage(const QVariantMap& values) {
  loadedStorage_ = values;
  auto list = [&](const char* key) { return values.value(QLatin1String(key)).toStringList(); };
  // A missing or unreadable size keeps the panel as it is.
  auto size = [&](const char* key) {
    bool ok = false;
    const int value = values.value(QLatin1String(key)).toInt(&ok);
    return ok && value > 0 ? value : -1;
  };
  auto fullSize = [&](const char* full, const char* height) {
    const int value = size(full);
    return value > 0 ? value : size(height);
  };
  auto share = [&](const char* key) {
    bool ok = false;
    const double value = values.value(QLatin1String(key)).toDouble(&ok);
    return ok && value > 0 && value < 1 ? value : -1.0;
  };
  setList(Lang1HistoryListBox, list("Lang1HistoryListBox.Items"));
  setList(Lang2HistoryListBox, list("Lang2HistoryListBox.Items"));
  Lang1PatternHistory = list("Lang1PatternHistory.Items");
  Lang2PatternHistory = list("Lang2PatternHistory.Items");

  if (const double fraction = share("AdvPanel2.Share"); fraction > 0) {
    Panel12->setShare(fraction);
  } else if (const int height = fullSize("AdvPanel2.FullHeight", "AdvPanel2.Height"); height > 0) {
    Panel12->setPanelSize(height);
  }
  const bool phrasesCollapsed = values.value(QStringLiteral("AdvPanel4.Collaps")).toInt() != 0;
  const double phraseShare = share("AdvPanel4.Share");
  if (const int height = fullSize("AdvPanel4.FullHeight", "AdvPanel4.Height"); height > 0 || phrasesCollapsed) {
    Panel34->restorePanel(height > 0 ? height : AdvPanel4->fullHeight(), phrasesCollapsed);
  }
  if (phraseShare > 0) Panel34->setShare(phraseShare);
  const bool infoCollapsed = values.value(QStringLiteral("AdvPanel5.Collaps")).toInt() != 0;
  if (const int height = fullSize("AdvPanel5.FullHeight", "AdvPanel5.Height"); height > 0 || infoCollapsed) {
    Panel34_5->restorePanel(height > 0 ? height : AdvPanel5->fullHeight(), infoCollapsed);
  }
  if (const int width = size("Panel12.Width"); width > 0) Splitter12_345->setPanelSize(width);
  setDirectionHistory(0);
}

QByteArray TFormDictionary::saveBarLayout() const {
  QByteArray layout;
  QDataStream out(&layout, QIODevice::WriteOnly);
  out << kBarLayoutMagic << saveState(kBarStateVersion) << !menuBar()->isHidden() << !statusBar()->isHidden();
  return layout;
}

void TFormDictionary::restoreBarLayout(const QByteArray& layout) {
  QDataStream in(layout);
  quint32 magic = 0;
  in >> magic;
  if (magic != kBarLayoutMagic) {
    restoreState(layout, kBarStateVersion);
    syncBarSwitches();
    return;
  }
  QByteArray state;
  bool menuShown = true;
  bool statusShown = true;
  in >> state >> menuShown >> statusShown;
  if (in.status() != QDataStream::Ok) return;
  restoreState(state, kBarStateVersion);
  menuBar()->setVisible(menuShown);
  statusBar()->setVisible(statusShown);
  syncBarSwitches();
}

// A bar hidden before the window is first shown sends no visibility signal, so the switches read the bars.
void TFormDictionary::syncBarSwitches() {
  for (QAction* toggle : std::as_const(actions_)) {
    if (auto* bar = toggle->data().value<QWidget*>()) toggle->setChecked(!bar->isHidden());
  }
}

WindowPlacement TFormDictionary::windowPlacement() const {
  WindowPlacement placement;
  const Qt::WindowStates states = QWidget::windowState();
  placement.bounds = states & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen) ? normalGeometry()
                                                                                                 : geometry();
  placement.state = states & Qt::WindowMinimized ? 2 : states & Qt::WindowMaximized ? 3 : 1;
  placement.active = isActiveWindow();
  return placement;
}

// The stored bounds (or the defaults of a new profile, whose client area would sit at 0,0 with the title
// bar above the screen) are kept inside a screen with the window's frame.
void TFormDictionary::setWindowBounds(const QRect& bounds) {
  QRect rect = bounds;
  rect.setWidth(qMax(rect.width(), minimumSizeHint().width() / 2));
  rect.setHeight(qMax(rect.height(), 200));
  restoreWindowBounds(this, rect);
}

void TFormDictionary::setWindowState(int state) {
  switch (state) {
    case 1: QWidget::setWindowState(Qt::WindowNoState); break;
    case 2: QWidget::setWindowState(Qt::WindowMinimized); break;
    case 3: QWidget::setWindowState(Qt::WindowMaximized); break;
    default: break;
  }
}

}  // namespace tarv
