// The slit beside the disc in the program's words (platform/words_optics.h):
// the view's labels and its description for screen readers, filled with the
// chains' numbers.
#ifndef DIFFRACTION_DISPLAY_SLIT_WORDS_H
#define DIFFRACTION_DISPLAY_SLIT_WORDS_H

#include <string>

#include "model/slit_and_disc.h"

namespace display {

// The first zero of the disc's pattern, 3,8317 / pi lambda/a, as the view
// marks and names it (the sums' own zero, 1,2207 with the program's rings,
// rounds to the same hundredth).
inline constexpr double disc_first_zero = 1.22;

// Whether a chain counts as closed: its resultant below 1 % of its central
// one.
bool chain_closes(const model::ApertureChain& chain);

std::string slit_title();
// The second row: the angle in lambda/a, two decimals.
std::string slit_angle(double angle);
// A number of the scale of angles: 0, 1, 1,22...
std::string angle_mark(double angle);

struct SlitLabels {
  std::string slit_name, disc_name;
  std::string slit_spread, disc_spread;        // the phases' spread in turns
  std::string slit_amplitude, disc_amplitude;  // the resultant in % of the central one
  std::string same_scale;
  std::string remark;  // the last row: what the angle shows
};
SlitLabels slit_labels(const model::SlitAndDisc& both);

// Both chains in one sentence, for screen readers.
std::string describe_slit_and_disc(const model::SlitAndDisc& both);

}  // namespace display

#endif
