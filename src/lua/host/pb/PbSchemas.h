#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/descriptor_database.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lua/host/pb/PbPlan.h"

namespace luapb {

// The schemas one Lua state has loaded: the file descriptors by file name, the pool built from them
// and the codec's plans of the pool's message types. A load that replaces or adds files rebuilds
// the pool from the whole set, so a file loaded again under its name replaces the old one and the
// files of one set may come in any order. Descriptors and plans are valid until the next
// Load, Forget or Clear.
class PbSchemas {
 public:
  PbSchemas();
  ~PbSchemas();
  PbSchemas(const PbSchemas&) = delete;
  PbSchemas& operator=(const PbSchemas&) = delete;

  // While an encode or decode holds a Use, the schemas must not change: it reads the pool's
  // descriptors and plans. Lua code may run in between (a finalizer), so the callers of Load, Forget and
  // Clear check.
  class Use {
   public:
    explicit Use(PbSchemas& schemas) : schemas_(schemas) { ++schemas_.users_; }
    ~Use() { --schemas_.users_; }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    PbSchemas& schemas_;
  };
  bool InUse() const { return users_ > 0; }

  // Adds the files; on error (a file that does not build: unknown types, missing imports,
  // duplicate names) the schemas stay as they were and the error text is returned.
  std::optional<std::string> Load(const google::protobuf::FileDescriptorSet& files);
  // Forgets the file that declares the type `name` and every file importing it; whether it knew
  // the type.
  bool Forget(std::string_view name);
  void Clear();

  // Types by full name, with or without the leading "."; null when unknown.
  const google::protobuf::Descriptor* Message(std::string_view name) const;
  const google::protobuf::EnumDescriptor* Enum(std::string_view name) const;
  // The codec's plan of a type of the pool, made on first use.
  const TypePlan& Plan(const google::protobuf::Descriptor* type);
  // The plan of the message (or map entry) type of a field.
  const TypePlan& Plan(const FieldPlan& field) {
    if (!field.messagePlan) field.messagePlan = &Plan(field.message);
    return *field.messagePlan;
  }
  // The loaded files, in the order of their names.
  std::vector<const google::protobuf::FileDescriptor*> Files() const;
  // Changes whenever the pool (and with it every descriptor and plan) is replaced.
  uint64_t Generation() const { return generation_; }

 private:
  using FileMap = std::map<std::string, google::protobuf::FileDescriptorProto>;
  struct Built;
  static std::unique_ptr<Built> Build(const FileMap& files, std::string& error);

  FileMap files_;
  std::unique_ptr<Built> built_;
  uint64_t generation_ = 0;
  int users_ = 0;
};

}  // namespace luapb
