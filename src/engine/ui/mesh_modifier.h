#pragma once

#include <vector>

#include "engine/graphic.h"

namespace engine {

// A component of a graphic's object that changes the graphic's vertex list after each rebuild
// (a colour gradient). The graphic calls its modifiers in component order, each on the list the
// previous one left; what the last leaves is what is drawn.
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;
};

// A mesh effect: a modifier that rebuilds its graphic when it is turned on or off, and that does
// nothing while not active and enabled.
class BaseMeshEffect : public Component, public IMeshModifier {
 public:
  // The graphic of its object, absent when there is none.
  Ref<Graphic> graphic() const;
  bool IsActive() const { return isActiveAndEnabled(); }

  void OnEnable() override { SetGraphicDirty(); }
  void OnDisable() override { SetGraphicDirty(); }

 protected:
  // For a change of the effect's settings.
  void SetGraphicDirty() const;
};

}  // namespace engine
