// Two sources through a disc in the program's words (platform/words_optics.h):
// the instrument, the target, the separation in three units, the dip, the
// verdict with its criterion, and the notes for input brought into range.
#ifndef DIFFRACTION_DISPLAY_TWO_SOURCE_WORDS_H
#define DIFFRACTION_DISPLAY_TWO_SOURCE_WORDS_H

#include <string>
#include <vector>

#include "model/resolution_presets.h"
#include "model/two_sources.h"

namespace display {

// What the two-source view shows: an instrument with its diameter, and
// either one of its targets or a separation chosen on the slider.
struct TwoSourceScene {
  model::Instrument instrument = model::Instrument::eye;
  double diameter_mm = model::preset_of(model::Instrument::eye).diameter;
  int target = -1;  // in targets_of(instrument); -1: the slider's choice
  // The target's separation in Rayleigh units, before it is held to 3.
  double target_separation = 0;
  model::TwoSourceChoice choice;
  bool operator==(const TwoSourceScene&) const = default;
};
// The scene of `instrument`'s target `index` (-1 for none: the separation
// kept), its separation and ratio brought into range.
TwoSourceScene scene_of(model::Instrument instrument, int index, double diameter_mm);

std::string instrument_name(const TwoSourceScene& scene);
std::string target_name(const TwoSourceScene& scene);
// The separation in units of 1,22 lambda/D, in mrad (µrad when small),
// and in minutes and seconds of arc (at the presets' light and the scene's
// diameter).
std::string separation_text(const TwoSourceScene& scene);
// An angle in radians as that text writes it: "0,292 mrad", "3,36 µrad";
// "1 min 0,2 s d'arc", "2,31 s d'arc".
std::string radian_text(double radians);
std::string arc_text(double radians);
std::string ratio_text(const TwoSourceScene& scene);
// The profile the words are read from (the dip, the verdict): 3 Rayleigh
// separations either side of the middle in 301 points, whatever a plot's
// width, so that every page and description says the same numbers.
inline model::TwoSourceProfile described_profile(const model::SourcePattern& pattern,
                                                 const model::TwoSourceChoice& choice) {
  return model::two_source_profile(pattern, choice, 3, 301);
}
std::string dip_text(const model::TwoSourceProfile& profile);
// The verdict, and Sparrow's note when merged with a dip still seen.
std::string verdict_text(const TwoSourceScene& scene, const model::TwoSourceProfile& profile);
// What was brought into range, one sentence each.
std::vector<std::string> notes_of(const TwoSourceScene& scene);
std::string describe_two_sources(const TwoSourceScene& scene,
                                 const model::TwoSourceProfile& profile);

}  // namespace display

#endif
