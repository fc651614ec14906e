/*
 * Returns the manifest address from the settings, trimmed. An empty or whitespace-only value falls
 * back to the built-in publisher address.
 */
#include "control/core/update/UpdateAddress.h"

#include <QSettings>

namespace tarv::update {

QString updateManifestAddress() {
  const QSettings settings(QStringLiteral("Quendel Soft"), QStringLiteral("Tarvelo7"));
  const QString address = settings.value(QStringLiteral("Control/UpdateAddress")).toString().trimmed();
  return address.isEmpty() ? QStringLiteral("https://tarvelo.quendelsoft.cz/updates/tarv7/manifest.json") : address;
}

}  // namespace tarv::update
