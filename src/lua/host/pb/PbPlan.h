#pragma once

#include <google/protobuf/descriptor.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "lua/host/pb/PbWire.h"

namespace luapb {

// What the codec needs of one field, worked out once per type instead of on every value.
// What every value reads comes first, in one cache line.
struct FieldPlan {
  google::protobuf::FieldDescriptor::Type type;
  WireType wire;     // of one value (a packed field's whole is length-delimited)
  uint32_t wireTag;  // the tag of one value, as read
  uint32_t place;    // in the plan's fields
  char tag[5];       // the tag written before it (before a packed field's whole), tagSize bytes
  uint8_t tagSize;
  bool repeated;
  bool packed;  // written packed (read in either form)
  bool map;
  bool presence;    // absent unless on the wire; else a proto3 scalar, its default when absent
  bool utf8;        // a proto3 string: must be UTF-8
  bool closedEnum;  // a proto2 enum: numbers it does not name are dropped on decode
  int enumOrdinal;  // of an enum field, its place among the plan's enum fields; else -1
  int number;
  mutable const struct TypePlan* messagePlan = nullptr;  // its plan, once PbSchemas::Plan made it
  const google::protobuf::Descriptor* message;           // of a message field, or a map's entry
  const google::protobuf::FieldDescriptor* field;
  const char* name;                 // stays at one address, which Lua's string cache recognises
  std::vector<size_t> oneofOthers;  // the other members of its oneof, as places in the plan
  std::vector<size_t> oneofLater;   // those after it in number order
};

// A message type's fields in number order, with a lookup by number.
struct TypePlan {
  // Decode tracks the first this many fields (in number order) as set or not in one bit mask.
  static constexpr size_t kTracked = 64;

  explicit TypePlan(const google::protobuf::Descriptor* type);
  const FieldPlan* ByNumber(uint32_t number) const {
    if (number < dense.size())
      return dense[number] < 0 ? nullptr : &fields[static_cast<size_t>(dense[number])];
    auto found = sparse.find(number);
    return found == sparse.end() ? nullptr : &fields[found->second];
  }

  const google::protobuf::Descriptor* type;
  std::vector<FieldPlan> fields;
  std::vector<int> dense;  // index into fields by number, for small numbers; -1 for none
  std::unordered_map<uint32_t, size_t> sparse;
  std::vector<size_t> defaulted;  // the proto3 scalars filled in on decode, as places in fields
  int enumFields = 0;             // how many fields are enums
  // Where FieldNames keeps this plan's Lua strings (its cache is per schema generation, as the
  // plans are); -1 until it first needs them.
  mutable int namesBase = -1;
};

}  // namespace luapb
