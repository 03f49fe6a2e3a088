#pragma once

#include <string>

// A float as the scripts' and the engine's logs print one: up to seven significant digits, no
// trailing zeros ("2", "2.166667", "540.5").
std::string FloatText(float value);
