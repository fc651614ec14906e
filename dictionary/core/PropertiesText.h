#pragma once
// The text of the "Vlastnosti databáze" box: file, version, date, language combination and the number
// of translations in each subject dictionary. The main window shows it in a message box; tarvelo
// prints it.
#include <QStringList>

namespace tarv {

class TDictionary;

// The lines of the box for the engine's open database. Error for a subject dictionary number outside
// 0..16 in the data; database errors pass through.
QStringList DatabasePropertiesLines(TDictionary& engine);

// The heading line put before the first subject dictionary of a product edition (1, 2, 4 and 9), or
// an empty text for any other number.
QString editionHeading(int subject);

}  // namespace tarv
