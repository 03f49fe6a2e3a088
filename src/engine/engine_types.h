#pragma once

namespace engine {

class TypeRegistry;

// The engine's own types with their property tables: the object root, scene objects,
// components and the UI controls.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
