#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "localization/MoFile.h"

namespace Runtime {

// {"headers": {...}, "translations": {...}} with the texts exactly as the catalogue holds them.
nlohmann::json MoFileToJson(const MoFile& file);

// The same document as MoFileToJson(file).dump(2), written one entry at a time, so a catalogue
// whose entries share their bytes never has all its texts in memory at once.
void WriteMoFileJson(std::ostream& out, const MoFile& file);

}  // namespace Runtime
