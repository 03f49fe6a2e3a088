#pragma once

// Registers the resolution components' types (once; later calls do nothing).
void RegisterResolutionTypes();
