// The help viewer: the command menu and, on Enter, the chosen item's
// explanation from the help file in the directory `dir`.
#pragma once
#include <string_view>

#include "common/terminal/key_source.h"
#include "common/terminal/screen.h"

// Runs until a non-extended key other than Enter is pressed in the menu.
// Leaves the screen as it is at the end. A read error in the help file
// throws the run-time error.
void run_helpview(Screen& s, KeySource& keys, std::string_view dir);
