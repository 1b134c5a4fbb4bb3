#pragma once
// The colours of the editor's forms.

#include <cstdint>

constexpr uint8_t LABEL = 2;  // labels: colour 2, intensity 0
constexpr uint8_t VALUE = 6;  // values: colour 6, intensity 8
constexpr uint8_t TITLE = 4;  // window titles
