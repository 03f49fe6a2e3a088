#pragma once

#include "engine/camera.h"
#include "engine/object.h"

// Keeps its object facing the main camera: every frame it looks along the camera's forward
// direction with the camera's up, so it stays parallel to the screen.
class Billboard : public engine::Component {
 public:
  // The main camera, taken when the component starts.
  engine::Ref<engine::Camera> camera;

  void Start() override;
  void Update() override;
};
