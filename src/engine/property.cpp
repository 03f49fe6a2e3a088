#include "engine/property.h"

#include <stdexcept>

namespace engine {

void Property::RequireWritable() const {
  if (readOnly()) throw std::logic_error("the property \"" + name_ + "\" is read-only");
}

void Property::Set(Object& object, const std::any& value) const {
  RequireWritable();
  set_(object, value);
}

void Property::SetFromJson(Object& object, const nlohmann::json& value,
                           const TemplateContext& context) const {
  RequireWritable();
  fromJson_(object, value, context);
}

void Property::SetFromLua(Object& object, lua_State* L, int index) const {
  RequireWritable();
  set_(object, lua_.read(L, index));
}

void Property::Copy(const Object& from, Object& to, const Counterpart& counterpart) const {
  auto value = Get(from);
  if (retarget_ && counterpart) value = retarget_(value, counterpart);
  Set(to, value);
}

}  // namespace engine
