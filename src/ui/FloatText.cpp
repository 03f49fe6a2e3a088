/*
 * Formats through a local buffer; %.7g needs at most 13 characters here.
 */
#include "ui/FloatText.h"

#include <cstdio>

std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}
