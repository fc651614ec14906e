/*
 * Maps the few Windows locale IDs the dictionaries use to ICU locale names; any other ID gets an
 * empty name.
 */
#include "common/LocaleId.h"

namespace tarv {

QByteArray icuLocaleForLcid(int lcid) {
  switch (lcid) {
    case 0x0405: return "cs";
    case 0x0409: return "en_US";
    case 0x0407: return "de";
    case 0x040C: return "fr";
    case 0x0419: return "ru";
    case 0x0C0A: return "es";  // modern sort
    case 0x0415: return "pl";
    default: return "";
  }
}

}  // namespace tarv
