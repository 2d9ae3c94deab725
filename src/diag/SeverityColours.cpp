/*
 * Picks a line's colour by measuring both shades of its severity against the background and taking
 * the one with the higher contrast. The measure follows the sRGB and WCAG formulas: channels made
 * linear, weighted into a luminance, then compared as a ratio.
 */
#include "diag/SeverityColours.h"

#include <cmath>

namespace kobaru {

namespace {

// Red goes into the low byte: Rgb(0xff, 0x7b, 0x72) is 0x727bff.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

struct Shades {
    std::uint32_t light;  // for dark backgrounds
    std::uint32_t dark;   // for light backgrounds
};

Shades ShadesOf(Severity severity) {
    switch (severity) {
        case Severity::Error: return {Rgb(0xff, 0x7b, 0x72), Rgb(0xb0, 0x00, 0x00)};
        case Severity::Warning: return {Rgb(0xf2, 0xcc, 0x60), Rgb(0x7a, 0x4f, 0x00)};
        default: return {Rgb(0x79, 0xc0, 0xff), Rgb(0x05, 0x50, 0xae)};
    }
}

double Linear(std::uint32_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t colour) {
    // The weights add up to 1, so black gives 0 and white 1.
    return 0.2126 * Linear(colour & 0xff) + 0.7152 * Linear((colour >> 8) & 0xff) +
           0.0722 * Linear((colour >> 16) & 0xff);
}

}  // namespace

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::optional<std::uint32_t> SeverityColour(Severity severity, std::uint32_t background) {
    if (severity == Severity::Unknown) return std::nullopt;
    const Shades shades = ShadesOf(severity);
    background &= 0xffffff;
    // On a tie the light shade wins.
    return ContrastRatio(shades.light, background) >= ContrastRatio(shades.dark, background)
               ? shades.light
               : shades.dark;
}

}  // namespace kobaru
