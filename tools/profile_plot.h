// diffraction-profil's figure (--figure): the model's normalised intensity
// against the Airy patterns of the real aperture and of the disc the
// sampled points stand for.
#ifndef DIFFRACTION_TOOLS_PROFILE_PLOT_H
#define DIFFRACTION_TOOLS_PROFILE_PLOT_H

#include <string>
#include <vector>

#include "display/profile_table.h"
#include "model/optical_setup.h"

namespace tools {

// The radius in mm of the disc that the points of `setup`, sampled as
// `sampling` says, stand for: each ring stands for the band one step wide
// centred on it, so the disc ends half a step beyond the last ring (0.49 mm
// for the program's 25 rings). Rounded to the 4 decimals its legend shows.
double represented_radius(const display::Sampling& sampling, const model::OpticalSetup& setup);

// `radius` in mm as the legend writes it: a decimal comma, 2 to 4 decimals.
std::string legend_radius(double radius);

// Writes the figure of `rows`, the columns of `setup`, to `out`: the tool's
// exit status, 0 or write_failed.
int write_plot(const std::string& out, const display::Sampling& sampling,
               const model::OpticalSetup& setup, const std::vector<display::ProfileRow>& rows);

}  // namespace tools

#endif
