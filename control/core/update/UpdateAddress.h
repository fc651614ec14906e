#pragma once
// Where updates come from: the publisher's manifest, unless the setting "Control/UpdateAddress" names
// another one (a company mirror, or the tests' local server).
#include <QString>

namespace tarv::update {

QString updateManifestAddress();

}  // namespace tarv::update
