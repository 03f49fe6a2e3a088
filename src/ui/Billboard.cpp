#include "ui/Billboard.h"

void Billboard::Start() { camera = engine::Camera::main(); }

void Billboard::Update() {
  if (!camera) return;
  // Rotations are the transforms' own Euler angles (no parent turns a child), so looking along
  // the camera's forward with its up is taking the camera's angles.
  transform().localEulerAngles = camera->transform().localEulerAngles;
}
