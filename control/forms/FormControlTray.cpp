// The tray icon: the panel's icon with its title as hint and the profiles as its menu, one item per row
// in the list's order; an item starts the dictionary program for its profile.
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QSystemTrayIcon>

#include "control/forms/ControlIcons.h"
#include "control/forms/FormControl.h"

namespace tarv {

void TFormControl::buildTray() {
  TrayMenu = new QMenu(this);
  TrayMenu->setObjectName(QStringLiteral("TrayMenu"));
  TrayMenu->setToolTipsVisible(true);
  TrayIcon = new QSystemTrayIcon(icons::controlPanelIcon(), this);
  TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
  TrayIcon->setToolTip(QStringLiteral("Tarvelo 7 - ovládací panel"));
  TrayIcon->setContextMenu(TrayMenu);
  connect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) TrayIconDblClick();
  });
}

void TFormControl::RebuildTrayMenu() {
  TrayMenu->clear();
  for (int i = 0; i < DictListView->count(); ++i) {
    const QListWidgetItem* row = DictListView->item(i);
    const QString path = row->data(Qt::UserRole).toString();
    // "&" would underline the next letter; the menu's accelerators are left to the user's typing.
    QString caption = row->text();
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* item = TrayMenu->addAction(row->icon(), caption);
    item->setToolTip(path);
    const QString name = row->text();
    connect(item, &QAction::triggered, this, [this, path, name] { RunProfile(path, name); });
  }
  if (!TrayMenu->isEmpty()) TrayMenu->addSeparator();
  TrayMenu->addAction(QStringLiteral("Ovládací panel"), this, [this] { bringToFront(); });
  TrayMenu->addAction(QStringLiteral("Zavřít"), this, [this] { close(); });
}

}  // namespace tarv
