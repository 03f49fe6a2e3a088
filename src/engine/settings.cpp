#include "engine/settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/atomic_file.h"
#include "engine/json_parse.h"
#include "engine/log.h"

namespace engine {

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
  if (!file_.empty()) Load();
}

namespace {

template <class T>
T Get(const std::map<std::string, std::variant<int, float, std::string>>& values, const std::string& key,
      const T& fallback) {
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  if (auto* value = std::get_if<T>(&it->second)) return *value;
  return fallback;
}

}  // namespace

int Settings::GetInt(const std::string& key, int defaultValue) const {
  return Get(values_, key, defaultValue);
}

float Settings::GetFloat(const std::string& key, float defaultValue) const {
  return Get(values_, key, defaultValue);
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
  return Get(values_, key, defaultValue);
}

void Settings::SetInt(const std::string& key, int value) { Set(key, value); }
void Settings::SetFloat(const std::string& key, float value) { Set(key, value); }
void Settings::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Settings::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Settings::DeleteKey(const std::string& key) {
  if (values_.erase(key)) Save();
}

void Settings::DeleteAll() {
  values_.clear();
  Save();
}

void Settings::Set(const std::string& key, Value value) {
  values_[key] = std::move(value);
  Save();
}

// The file holds one object; each member is {"int": n}, {"float": x} or {"text": "..."}.
void Settings::Load() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  try {
    auto document = ParseJson(text.str());
    for (auto& [key, entry] : document.items()) {
      if (entry.contains("int"))
        values_[key] = entry["int"].get<int>();
      else if (entry.contains("float"))
        values_[key] = entry["float"].get<float>();
      else if (entry.contains("text"))
        values_[key] = entry["text"].get<std::string>();
    }
  } catch (const std::exception& e) {
    // Keep the unreadable file for inspection rather than overwrite it on the next change.
    values_.clear();
    auto aside = file_;
    aside += ".unreadable";
    std::error_code ignored;
    std::filesystem::rename(file_, aside, ignored);
    Log::Error("Stored settings in " + file_.string() + " could not be read (" + e.what() + "); moved to " +
               aside.string());
  }
}

void Settings::Save() const {
  if (file_.empty()) return;
  auto document = nlohmann::json::object();
  for (auto& [key, value] : values_) {
    if (auto* i = std::get_if<int>(&value))
      document[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&value))
      document[key] = {{"float", *f}};
    else
      document[key] = {{"text", std::get<std::string>(value)}};
  }
  try {
    WriteFileAtomically(file_, document.dump(1));
  } catch (const std::exception& e) {
    // A full or broken disk must not stop the caller: the value holds for this run, and the file
    // keeps its last complete content.
    Log::Error("Stored settings could not be saved to " + file_.string() + ": " + e.what());
  }
}

}  // namespace engine
