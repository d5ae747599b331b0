// The explorer's views, each drawn in an area of a full-colour canvas
// (explorer_canvas.h) from the pattern (model/explorer_pattern.h) and the
// state (explorer_state.h), so that the desktop and the page show the same
// pixels: the amplitude and intensity profiles at the state's scale, which
// stays put while the set-up changes; the rings as they would appear on the
// screen, in the light's colour; the chain of phasors at the cursor.
#ifndef DIFFRACTION_DISPLAY_EXPLORER_VIEWS_H
#define DIFFRACTION_DISPLAY_EXPLORER_VIEWS_H

#include <cstdint>
#include <string>

#include "display/explorer_canvas.h"
#include "display/explorer_state.h"
#include "model/explorer_pattern.h"

namespace display {

enum class ProfileKind { amplitude, intensity };

// A profile across the screen, -half-width to +half-width: its title, the
// curve (amplitude from 0 to 1, intensity from 0 to the pattern's peak),
// the axis in mm below and in mrad above, the first dark ring found on the
// profile and the 1,22 lambda L / D of the theory marked beside it, the
// cursor as a vertical line. When the pattern could not be computed, the
// sentence saying why instead of the curve.
void draw_profile(Canvas& canvas, const Rect& area, const model::ExplorerPattern& pattern,
                  const ExplorerState& state, ProfileKind kind);

// The rings on the screen, the square of side twice the half-width centred
// on the axis, in the light's colour through the state's display and
// exposure (explorer_colour.h), with the cursor's circle.
void draw_rings(Canvas& canvas, const Rect& area, const model::ExplorerPattern& pattern,
                const ExplorerState& state);
// The colour of one relative intensity (0 to the pattern's peak) on the
// rings' image, as draw_rings paints it.
std::uint32_t ring_colour(double intensity, double peak, const ExplorerState& state);

// The chain of phasors of the cursor's point, fitted to the area, with its
// resultant.
void draw_cursor_chain(Canvas& canvas, const Rect& area, const model::ExplorerPattern& pattern,
                       const ExplorerState& state, model::SamplingCache& cache);

// The read-out at the cursor: position, angle, relative intensity and
// amplitude (Words::Explorer::readout).
std::string readout_text(const model::ExplorerPattern& pattern, const ExplorerState& state);

// The screen position (mm, signed) under canvas pixel (x, y) of a
// profile's area or the rings' area, as the views above draw them; false
// off the area.
bool profile_position(const Rect& area, const ExplorerState& state, int x, int y, double& mm);
bool rings_position(const Rect& area, const ExplorerState& state, int x, int y, double& mm);

}  // namespace display

#endif
