#include "engine/resident_mappings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// A line that opens a mapping: "begin-end perms offset device inode [path]".
bool ParseHeader(const std::string& line, ResidentMapping& mapping) {
  std::istringstream in(line);
  std::string range, perms, offset, device, inode;
  if (!(in >> range >> perms >> offset >> device >> inode)) return false;
  const auto dash = range.find('-');
  if (dash == std::string::npos || perms.size() < 4) return false;
  char* stop = nullptr;
  mapping.begin = std::strtoull(range.c_str(), &stop, 16);
  if (stop != range.c_str() + dash) return false;
  mapping.end = std::strtoull(range.c_str() + dash + 1, nullptr, 16);
  mapping.readOnly = perms[1] != 'w';
  in >> std::ws;
  std::getline(in, mapping.path);
  return true;
}

// The figure of a "Key:   N kB" line, into `into` when the line is that key's.
void ReadField(const std::string& line, const std::string& key, std::size_t& into) {
  if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == ':')
    into = std::strtoull(line.c_str() + key.size() + 1, nullptr, 10) * 1024;
}

}  // namespace

std::vector<ResidentMapping> ReadResidentMappings() {
  std::vector<ResidentMapping> mappings;
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  while (std::getline(smaps, line)) {
    ResidentMapping next;
    if (ParseHeader(line, next)) {
      mappings.push_back(std::move(next));
    } else if (!mappings.empty()) {
      ReadField(line, "Rss", mappings.back().resident);
      ReadField(line, "Anonymous", mappings.back().written);
    }
  }
  return mappings;
}

}  // namespace engine
