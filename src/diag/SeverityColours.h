#pragma once
// The colours of diagnostic lines by severity. Colours are 0x00BBGGRR, as the
// settings file keeps them. Each severity has a light and a dark shade of its
// hue (red, amber, blue); the one drawn is the one that stands out more from
// the pane's background, so the lines read well on the default dark green and
// on a light background alike.
#include <cstdint>
#include <optional>

#include "ports/ResultPane.h"

namespace kobaru {

// None for Severity::Unknown, which keeps the pane's own text colour.
std::optional<std::uint32_t> SeverityColour(Severity severity, std::uint32_t background);

// The contrast ratio of two colours by their relative luminance, from 1
// (the same) to 21 (black on white).
double ContrastRatio(std::uint32_t a, std::uint32_t b);

}  // namespace kobaru
