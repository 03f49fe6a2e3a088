/*
 * Holds the loaded schema files and the descriptor pool built from them. Instead of altering a
 * pool, Load and Forget edit a copy of the file map, build a new pool from it and swap both in.
 * These changes and Clear raise the generation, which tells FieldNames that its cached strings and
 * plan pointers are stale. Descriptors and plans handed out belong to the current pool and end
 * with it.
 */
#include "lua/host/pb/PbSchemas.h"

#include <set>
#include <unordered_map>

#include "lua/host/pb/ProtobufLog.h"

namespace luapb {
namespace gp = google::protobuf;

namespace {

// Collects the pool's complaints about the files it builds, one line each.
class BuildErrors : public gp::DescriptorPool::ErrorCollector {
 public:
  void AddError(const std::string& filename, const std::string& element, const gp::Message*, ErrorLocation,
                const std::string& message) override {
    if (!text.empty()) text += "; ";
    text += filename + (element.empty() ? "" : " (" + element + ")") + ": " + message;
  }
  std::string text;
};

// Descriptors write full type names with a leading dot, so ".pkg.Msg" is looked up as "pkg.Msg";
// just one dot is removed.
std::string_view WithoutDot(std::string_view name) {
  return !name.empty() && name.front() == '.' ? name.substr(1) : name;
}

}  // namespace

// Member order matters: the pool points to the database and the error collector, so they are
// declared first and destroyed after it. The plans, which point to descriptors, go before the
// pool.
struct PbSchemas::Built {
  gp::SimpleDescriptorDatabase database;
  BuildErrors errors;
  gp::DescriptorPool pool{&database, &errors};
  std::unordered_map<const gp::Descriptor*, std::unique_ptr<TypePlan>> plans;
};

PbSchemas::PbSchemas() = default;
PbSchemas::~PbSchemas() = default;

std::unique_ptr<PbSchemas::Built> PbSchemas::Build(const FileMap& files, std::string& error) {
  auto built = std::make_unique<Built>();
  {
    // The database reports a clash of names only through libprotobuf's log.
    ProtobufLogCapture capture(error);
    for (const auto& [name, file] : files) {
      if (!built->database.Add(file)) {
        if (error.empty()) error = "cannot add " + name;
        return nullptr;
      }
    }
  }
  // The pool builds a file, with its imports, only when asked for it. Asking for each one here
  // brings errors out now instead of at a later lookup, and makes the order of the files
  // irrelevant.
  for (const auto& [name, file] : files) {
    if (!built->pool.FindFileByName(name)) {
      error = built->errors.text.empty() ? "cannot build " + name : built->errors.text;
      return nullptr;
    }
  }
  return built;
}

std::optional<std::string> PbSchemas::Load(const gp::FileDescriptorSet& set) {
  FileMap files = files_;
  // A file replaces the loaded one of the same name, and the last of duplicates in the set wins.
  // New files can import those loaded earlier.
  for (const auto& file : set.file()) files[file.name()] = file;
  std::string error;
  auto built = Build(files, error);
  if (!built) return error;
  // The old pool goes only after the new one stands, so a failed load changes nothing.
  built_ = std::move(built);
  files_ = std::move(files);
  ++generation_;
  return std::nullopt;
}

bool PbSchemas::Forget(std::string_view name) {
  const gp::FileDescriptor* file = nullptr;
  if (auto* message = Message(name)) file = message->file();
  if (auto* enumeration = Enum(name)) file = enumeration->file();
  if (!file) return false;
  // Every file that imports a forgotten one goes too, so what remains still builds.
  std::set<std::string> gone{file->name()};
  // Repeats until a pass adds nothing, since one pass can miss indirect importers. If a imports b,
  // b imports c, and a is visited first, forgetting c adds b in the first pass and a in the
  // second.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [fileName, proto] : files_) {
      if (gone.count(fileName)) continue;
      for (const auto& dependency : proto.dependency()) {
        if (gone.count(dependency)) {
          gone.insert(fileName);
          grew = true;
          break;
        }
      }
    }
  }
  FileMap files = files_;
  for (const auto& fileName : gone) files.erase(fileName);
  std::string error;
  built_ = Build(files, error);
  files_ = std::move(files);
  ++generation_;
  return true;
}

void PbSchemas::Clear() {
  built_.reset();
  files_.clear();
  ++generation_;
}

const gp::Descriptor* PbSchemas::Message(std::string_view name) const {
  return built_ ? built_->pool.FindMessageTypeByName(std::string(WithoutDot(name))) : nullptr;
}

const gp::EnumDescriptor* PbSchemas::Enum(std::string_view name) const {
  return built_ ? built_->pool.FindEnumTypeByName(std::string(WithoutDot(name))) : nullptr;
}

// Makes the plan on first request; a schema must be loaded and the type must come from its pool.
// Plans sit behind unique_ptr, so a returned reference survives the insertion of further plans
// while nested messages are handled.
const TypePlan& PbSchemas::Plan(const gp::Descriptor* type) {
  auto& plan = built_->plans[type];
  if (!plan) plan = std::make_unique<TypePlan>(type);
  return *plan;
}

std::vector<const gp::FileDescriptor*> PbSchemas::Files() const {
  std::vector<const gp::FileDescriptor*> files;
  if (!built_) return files;
  // Build already resolved each of these names, so no entry is null.
  for (const auto& [name, proto] : files_) files.push_back(built_->pool.FindFileByName(name));
  return files;
}

}  // namespace luapb
