#pragma once
// Windows locale IDs name the languages in databases and settings; ICU wants locale names.
#include <QByteArray>

namespace tarv {

// "cs", "en_US", "de", "fr", "ru", "es", "pl" for the dictionary's languages; "" (root) for anything else.
QByteArray icuLocaleForLcid(int lcid);

}  // namespace tarv
