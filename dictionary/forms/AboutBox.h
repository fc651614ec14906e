#pragma once
// The about box of the dictionary program: its name, description and version.
class QWidget;

namespace tarv {

void showAboutBox(QWidget* parent);

}  // namespace tarv
