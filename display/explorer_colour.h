// The colour of monochromatic light on a screen: the CIE 1931 colour-
// matching functions give its XYZ, the sRGB matrix its linear red, green
// and blue. Most spectral colours lie outside the sRGB gamut (a negative
// component); they are brought in by desaturating toward the white of the
// same luminance Y, just far enough that no component is negative, which
// keeps the hue's side and the luminance. The colour is then scaled so that
// its largest component is 1: the light at full brightness.
#ifndef DIFFRACTION_DISPLAY_EXPLORER_COLOUR_H
#define DIFFRACTION_DISPLAY_EXPLORER_COLOUR_H

#include <cstdint>

namespace display {

struct Xyz {
  double x = 0, y = 0, z = 0;
};
struct LinearRgb {
  double red = 0, green = 0, blue = 0;
};

// x-bar, y-bar, z-bar of the CIE 1931 standard observer at `wavelength_nm`,
// linear between the 5 nm table's values; 0 outside 360 to 830 nm.
Xyz colour_matching(double wavelength_nm);

// Linear sRGB of XYZ (IEC 61966-2-1, D65 white), unclipped.
LinearRgb linear_srgb(const Xyz& xyz);

// Brought into the gamut as above: no component negative, Y kept.
LinearRgb into_gamut(const LinearRgb& colour);

// The light of `wavelength_nm` in linear sRGB, its largest component 1.
LinearRgb light_colour(double wavelength_nm);

// The sRGB transfer function: a linear level 0 to 1 to its encoded level.
double srgb_encoded(double linear);

// 0xRRGGBB of a linear colour, each component clipped to 0 to 1, encoded
// and rounded.
std::uint32_t to_rgb8(const LinearRgb& colour);

// The colour's name in words (Words::Explorer::colour_names).
const char* colour_name(double wavelength_nm);

}  // namespace display

#endif
