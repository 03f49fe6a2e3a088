#pragma once

// Registers the text helpers' component types (once; later calls do nothing).
void RegisterTextUtilTypes();
