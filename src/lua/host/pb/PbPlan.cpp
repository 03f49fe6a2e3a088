/*
 * Turns a message descriptor into the flat plan the codec runs on. PlanOf derives what follows
 * from one field alone; the TypePlan constructor sorts the results and then fills in what depends
 * on a field's neighbours. Those later values are indexes into the sorted vector, so its order
 * must not change afterwards.
 */
#include "lua/host/pb/PbPlan.h"

#include <algorithm>

namespace luapb {
namespace gp = google::protobuf;

namespace {

// Numbers below this are looked up in a vector, the rest in a hash map, so a field numbered 100000
// costs one map entry instead of 100001 slots.
constexpr int kDenseNumbers = 4096;

WireType WireOf(gp::FieldDescriptor::Type type) {
  switch (type) {
    case gp::FieldDescriptor::TYPE_FIXED64:
    case gp::FieldDescriptor::TYPE_SFIXED64:
    case gp::FieldDescriptor::TYPE_DOUBLE:
      return kFixed64;
    case gp::FieldDescriptor::TYPE_FIXED32:
    case gp::FieldDescriptor::TYPE_SFIXED32:
    case gp::FieldDescriptor::TYPE_FLOAT:
      return kFixed32;
    case gp::FieldDescriptor::TYPE_STRING:
    case gp::FieldDescriptor::TYPE_BYTES:
    case gp::FieldDescriptor::TYPE_MESSAGE:
      return kLength;
    case gp::FieldDescriptor::TYPE_GROUP:
      return kStartGroup;
    default:
      return kVarint;
  }
}

FieldPlan PlanOf(const gp::FieldDescriptor* field) {
  const bool proto3 = field->file()->syntax() == gp::FileDescriptor::SYNTAX_PROTO3;
  FieldPlan plan{};
  plan.field = field;
  // Points into the descriptor's own string, so the plan must not outlive the descriptor pool.
  plan.name = field->name().c_str();
  plan.number = field->number();
  plan.type = field->type();
  plan.wire = WireOf(field->type());
  plan.repeated = field->is_repeated();
  plan.packed = field->is_packed();
  plan.map = field->is_map();
  plan.presence = field->has_presence();
  plan.utf8 = proto3 && field->type() == gp::FieldDescriptor::TYPE_STRING;
  plan.closedEnum = field->enum_type() && !proto3;
  plan.message = field->message_type();
  // The two tags differ only for packed fields. A packed int32 numbered 4 is written under (4 <<
  // 3) | 2 = 34, while its wireTag for a single value is (4 << 3) | 0 = 32.
  const uint64_t written = (static_cast<uint64_t>(plan.number) << 3) | (plan.packed ? kLength : plan.wire);
  plan.tagSize = static_cast<uint8_t>(VarintTo(plan.tag, written));
  plan.wireTag = (static_cast<uint32_t>(plan.number) << 3) | plan.wire;
  plan.enumOrdinal = -1;
  return plan;
}

}  // namespace

TypePlan::TypePlan(const gp::Descriptor* type) : type(type) {
  for (int i = 0; i < type->field_count(); ++i) fields.push_back(PlanOf(type->field(i)));
  // Number order is the order libprotobuf writes in.
  std::sort(fields.begin(), fields.end(),
            [](const FieldPlan& a, const FieldPlan& b) { return a.number < b.number; });
  for (size_t i = 0; i < fields.size(); ++i) {
    FieldPlan& f = fields[i];
    f.place = static_cast<uint32_t>(i);
    // The "real" oneof leaves out the synthetic one that protobuf wraps around a proto3 optional
    // field.
    if (const gp::OneofDescriptor* oneof = f.field->real_containing_oneof()) {
      for (size_t j = 0; j < fields.size(); ++j) {
        if (j == i || fields[j].field->real_containing_oneof() != oneof) continue;
        // With members at places 1, 3 and 4, the field at 3 gets others {1, 4} and later {4}.
        f.oneofOthers.push_back(j);
        if (j > i) f.oneofLater.push_back(j);
      }
    }
    if (!f.presence && !f.repeated) defaulted.push_back(i);
    if (f.type == gp::FieldDescriptor::TYPE_ENUM) f.enumOrdinal = enumFields++;
    if (f.number < kDenseNumbers) {
      // Gaps are filled with -1: fields 1 and 5 leave slots 0 and 2 to 4 without a field.
      if (dense.size() <= static_cast<size_t>(f.number)) dense.resize(static_cast<size_t>(f.number) + 1, -1);
      dense[static_cast<size_t>(f.number)] = static_cast<int>(i);
    } else {
      sparse[static_cast<uint32_t>(f.number)] = i;
    }
  }
}

}  // namespace luapb
