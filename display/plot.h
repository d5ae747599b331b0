// Everything the program draws: the axis lines, a mark for every aperture
// sample, and the amplitude and intensity profiles mirrored about the axis.
// Nothing is kept: what is drawn goes straight to the screen.
#ifndef DIFFRACTION_DISPLAY_PLOT_H
#define DIFFRACTION_DISPLAY_PLOT_H

#include <cstdint>

#include "model/optical_setup.h"
#include "platform/platform.h"

namespace display {

// Screen geometry, in pixels: (0, 0) top-left, y downwards.
inline constexpr std::int16_t screen_width = 640;
inline constexpr std::int16_t screen_height = 480;
static_assert(screen_width == platform::screen_width && screen_height == platform::screen_height,
              "the plot is laid out for the platform's screen");
using model::centre_x;                                   // column of the optical axis, 320
inline constexpr std::int16_t centre_y = 240;            // amplitude axis, mark centre
inline constexpr std::int16_t intensity_baseline = 470;  // intensity axis

// Scales.
inline constexpr double aperture_scale = 450.0;  // pixels per mm of aperture
inline constexpr double amplitude_scale = 0.25;  // pixels per unit amplitude
// Pixels per unit intensity: the 32-bit real nearest to 0.00052, widened to a
// double unchanged (0.0005200000014156103).
inline constexpr double intensity_scale = static_cast<double>(0.00052f);

// Colour numbers of the 16-colour palette.
inline constexpr int background_colour = 0;  // black
inline constexpr int axis_colour = 8;        // dark grey
inline constexpr int sample_colour = 9;      // light blue
inline constexpr int curve_colour = 15;      // bright white

// The graphics mode asked for: 640 x 480 in 16 colours, mode 12.
inline constexpr std::int16_t graphics_mode = platform::graphics_mode_640x480;

// Switches to the graphics screen and clears it.
void open_plot();
// The amplitude axis at row 240 and the intensity axis at row 470, full width.
void draw_axes();
// Marks an aperture sample (mm) at 450 pixels per mm around (320, 240).
// Inline, as the on_sample hook of every summation.
inline void mark_sample(double sample_x, double sample_y) {
  platform::plot_point(
      static_cast<float>(static_cast<double>(centre_x) + sample_x * aperture_scale),
      static_cast<float>(static_cast<double>(centre_y) + sample_y * aperture_scale), sample_colour);
}
// The four profile points of a column (0 to 320): amplitude right and left,
// then intensity right and left.
void plot_column(std::int16_t column, double amplitude, double intensity);

}  // namespace display

#endif
