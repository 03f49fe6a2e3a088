#pragma once

#include <string>

namespace app {

// The text without the inline colour tags the boot's texts carry ("<color=#e7f6ff>", "</color>").
std::string WithoutColourTags(const std::string& text);

// The columns a UTF-8 text takes on a terminal: East Asian wide characters take two.
int TerminalColumns(const std::string& text);

// The text cut to at most `columns` columns, ending in "..." when cut; never splits a character.
std::string CutToColumns(const std::string& text, int columns);

}  // namespace app
