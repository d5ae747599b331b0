#include "display/explorer_colour.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/words.h"

namespace display {

namespace {

// The CIE 1931 2-degree standard colorimetric observer, x-bar, y-bar and
// z-bar every 5 nm from 380 to 780 nm, as CIE 15:2004 (Colorimetry, third
// edition) tabulates it, table T.4.
constexpr double first_nm = 380, step_nm = 5;
constexpr Xyz observer[] = {
    {0.001368, 0.000039, 0.006450001},    // 380 nm
    {0.002236, 0.000064, 0.01054999},     // 385 nm
    {0.004243, 0.00012, 0.02005001},      // 390 nm
    {0.00765, 0.000217, 0.03621},         // 395 nm
    {0.01431, 0.000396, 0.06785001},      // 400 nm
    {0.02319, 0.00064, 0.1102},           // 405 nm
    {0.04351, 0.00121, 0.2074},           // 410 nm
    {0.07763, 0.00218, 0.3713},           // 415 nm
    {0.13438, 0.004, 0.6456},             // 420 nm
    {0.21477, 0.0073, 1.0390501},         // 425 nm
    {0.2839, 0.0116, 1.3856},             // 430 nm
    {0.3285, 0.01684, 1.62296},           // 435 nm
    {0.34828, 0.023, 1.74706},            // 440 nm
    {0.34806, 0.0298, 1.7826},            // 445 nm
    {0.3362, 0.038, 1.77211},             // 450 nm
    {0.3187, 0.048, 1.7441},              // 455 nm
    {0.2908, 0.06, 1.6692},               // 460 nm
    {0.2511, 0.0739, 1.5281},             // 465 nm
    {0.19536, 0.09098, 1.28764},          // 470 nm
    {0.1421, 0.1126, 1.0419},             // 475 nm
    {0.09564, 0.13902, 0.8129501},        // 480 nm
    {0.05795001, 0.1693, 0.6162},         // 485 nm
    {0.03201, 0.20802, 0.46518},          // 490 nm
    {0.0147, 0.2586, 0.3533},             // 495 nm
    {0.0049, 0.323, 0.272},               // 500 nm
    {0.0024, 0.4073, 0.2123},             // 505 nm
    {0.0093, 0.503, 0.1582},              // 510 nm
    {0.0291, 0.6082, 0.1117},             // 515 nm
    {0.06327, 0.71, 0.07824999},          // 520 nm
    {0.1096, 0.7932, 0.05725001},         // 525 nm
    {0.1655, 0.862, 0.04216},             // 530 nm
    {0.2257499, 0.9148501, 0.02984},      // 535 nm
    {0.2904, 0.954, 0.0203},              // 540 nm
    {0.3597, 0.9803, 0.0134},             // 545 nm
    {0.4334499, 0.9949501, 0.008749999},  // 550 nm
    {0.5120501, 1.0, 0.005749999},        // 555 nm
    {0.5945, 0.995, 0.0039},              // 560 nm
    {0.6784, 0.9786, 0.002749999},        // 565 nm
    {0.7621, 0.952, 0.0021},              // 570 nm
    {0.8425, 0.9154, 0.0018},             // 575 nm
    {0.9163, 0.87, 0.001650001},          // 580 nm
    {0.9786, 0.8163, 0.0014},             // 585 nm
    {1.0263, 0.757, 0.0011},              // 590 nm
    {1.0567, 0.6949, 0.001},              // 595 nm
    {1.0622, 0.631, 0.0008},              // 600 nm
    {1.0456, 0.5668, 0.0006},             // 605 nm
    {1.0026, 0.503, 0.00034},             // 610 nm
    {0.9384, 0.4412, 0.00024},            // 615 nm
    {0.8544499, 0.381, 0.00019},          // 620 nm
    {0.7514, 0.321, 0.0001},              // 625 nm
    {0.6424, 0.265, 0.00004999999},       // 630 nm
    {0.5419, 0.217, 0.00003},             // 635 nm
    {0.4479, 0.175, 0.00002},             // 640 nm
    {0.3608, 0.1382, 0.00001},            // 645 nm
    {0.2835, 0.107, 0.0},                 // 650 nm
    {0.2187, 0.0816, 0.0},                // 655 nm
    {0.1649, 0.061, 0.0},                 // 660 nm
    {0.1212, 0.04458, 0.0},               // 665 nm
    {0.0874, 0.032, 0.0},                 // 670 nm
    {0.0636, 0.0232, 0.0},                // 675 nm
    {0.04677, 0.017, 0.0},                // 680 nm
    {0.0329, 0.01192, 0.0},               // 685 nm
    {0.0227, 0.00821, 0.0},               // 690 nm
    {0.01584, 0.005723, 0.0},             // 695 nm
    {0.01135916, 0.004102, 0.0},          // 700 nm
    {0.008110916, 0.002929, 0.0},         // 705 nm
    {0.005790346, 0.002091, 0.0},         // 710 nm
    {0.004109457, 0.001484, 0.0},         // 715 nm
    {0.002899327, 0.001047, 0.0},         // 720 nm
    {0.00204919, 0.00074, 0.0},           // 725 nm
    {0.001439971, 0.00052, 0.0},          // 730 nm
    {0.0009999493, 0.0003611, 0.0},       // 735 nm
    {0.0006900786, 0.0002492, 0.0},       // 740 nm
    {0.0004760213, 0.0001719, 0.0},       // 745 nm
    {0.0003323011, 0.00012, 0.0},         // 750 nm
    {0.0002348261, 0.0000848, 0.0},       // 755 nm
    {0.0001661505, 0.00006, 0.0},         // 760 nm
    {0.000117413, 0.0000424, 0.0},        // 765 nm
    {0.00008307527, 0.00003, 0.0},        // 770 nm
    {0.00005870652, 0.0000212, 0.0},      // 775 nm
    {0.00004150994, 0.00001499, 0.0},     // 780 nm
};

}  // namespace

Xyz colour_matching(double wavelength_nm) {
  const double at = (wavelength_nm - first_nm) / step_nm;
  const double last = static_cast<double>(std::size(observer) - 1);
  if (!(at >= 0 && at <= last)) return {};
  const std::size_t below = static_cast<std::size_t>(at);
  if (below == std::size(observer) - 1) return observer[below];
  const double part = at - static_cast<double>(below);
  const Xyz& a = observer[below];
  const Xyz& b = observer[below + 1];
  return {a.x + (b.x - a.x) * part, a.y + (b.y - a.y) * part, a.z + (b.z - a.z) * part};
}

LinearRgb linear_srgb(const Xyz& c) {
  return {3.2406 * c.x - 1.5372 * c.y - 0.4986 * c.z, -0.9689 * c.x + 1.8758 * c.y + 0.0415 * c.z,
          0.0557 * c.x - 0.2040 * c.y + 1.0570 * c.z};
}

LinearRgb into_gamut(const LinearRgb& c) {
  const double luminance = 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
  const double lowest = std::min({c.red, c.green, c.blue});
  if (lowest >= 0 || luminance <= 0) return c;
  // Toward the white of the same luminance, until the lowest reaches 0.
  const double keep = luminance / (luminance - lowest);
  auto toward = [&](double v) { return std::max(0.0, luminance + keep * (v - luminance)); };
  return {toward(c.red), toward(c.green), toward(c.blue)};
}

LinearRgb light_colour(double wavelength_nm) {
  const LinearRgb c = into_gamut(linear_srgb(colour_matching(wavelength_nm)));
  const double highest = std::max({c.red, c.green, c.blue});
  if (!(highest > 0)) return {};
  return {c.red / highest, c.green / highest, c.blue / highest};
}

double srgb_encoded(double linear) {
  if (linear <= 0.0031308) return 12.92 * linear;
  return 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

std::uint32_t to_rgb8(const LinearRgb& c) {
  auto level = [](double v) {
    const double clipped = std::clamp(std::isnan(v) ? 0.0 : v, 0.0, 1.0);
    return static_cast<std::uint32_t>(std::lround(srgb_encoded(clipped) * 255));
  };
  return level(c.red) << 16 | level(c.green) << 8 | level(c.blue);
}

const char* colour_name(double wavelength_nm) {
  constexpr double ends[] = {450, 490, 510, 570, 590, 620};
  std::size_t band = 0;
  while (band < std::size(ends) && wavelength_nm > ends[band]) ++band;
  return platform::words.explorer.colour_names[band];
}

}  // namespace display
