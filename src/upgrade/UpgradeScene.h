#pragma once

#include "engine/math.h"

namespace Runtime {

// The colour of the table the shell's own scenes are laid on.
inline const engine::Color kTableFelt{0.05f, 0.27f, 0.18f, 1};

// Makes the dialog components known to templates ("UpdateTip", "UpdateErrorTip", and "Text"
// when nothing registered it yet). Safe to call any number of times; needed before a dialog
// template is instantiated.
void RegisterUpgradeComponents();

// The scene "Upgrade" of the headless runtime: "Canvas" with the table (felt, title, cards), the
// progress bar (hidden until a
// download starts), its marker, the text line and the spinner, and the "ResUpgrade" controller
// wired to them.
void BuildUpgradeScene();

}  // namespace Runtime
