#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Stored key/value settings (integers, floats, texts). Every change is saved at once, atomically,
// to one file, so a setting survives a restart or a crash right after it was made.
// With an empty file path the settings live in memory only. A change that cannot be saved is
// logged and kept in memory for the rest of the run; the file keeps its last complete content.
class Settings {
 public:
  explicit Settings(std::filesystem::path file);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Set(const std::string& key, Value value);
  void Load();
  void Save() const;

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
};

}  // namespace engine
