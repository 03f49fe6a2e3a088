#pragma once

namespace engine {
class Button;
class Image;
class Material;
class Text;
}  // namespace engine

namespace Runtime {

// Greys UI elements out with a material, and back: `grayMat` null gives the graphics their
// default material again. With `isCascadeChild`, every graphic of the target's object and of its
// active descendants takes it too (inactive ones, with what is below them, are left as they are).
class UIGrayExtensionMethods {
 public:
  static void SetGray(engine::Image& target, engine::Material* grayMat, bool isCascadeChild);
  static void SetGray(engine::Text& target, engine::Material* grayMat, bool isCascadeChild);
  // The graphic on the button's object (its image), when it has one.
  static void SetGray(engine::Button& target, engine::Material* grayMat, bool isCascadeChild);
};

}  // namespace Runtime
