// The diffraction pattern in the program's words (platform/words.h), for a
// screen reader: the whole pattern described from a profile's numbers, the
// sound's mapping said before it plays, and the sentence of each step when
// the user walks through the picture column by column.
#ifndef DIFFRACTION_DISPLAY_PATTERN_WORDS_H
#define DIFFRACTION_DISPLAY_PATTERN_WORDS_H

#include <string>
#include <vector>

#include "display/pattern_sound.h"
#include "model/optical_setup.h"

namespace display {

// What the description says beside the profile: where the theory puts the
// first dark ring, and the aperture the samples stand for, which moves the
// rings outwards.
struct PatternSetting {
  int last_column = 0;         // the scan's last column when it is complete
  double airy_radius = 0;      // mm on the observation screen
  double airy_column = 0;      // the same in columns
  double aperture_radius = 0;  // mm
  double sampled_radius = 0;   // mm: the half-disc the samples cover, one square of step² each
  int samples = 0;
};
PatternSetting pattern_setting(const model::OpticalSetup& setup);

// « Figure de diffraction… Le premier anneau sombre est à 68,8 mm, colonne
// 82 ; … »: the extent, the centre, the dark rings' distances and columns,
// the bright rings' heights as percentages of the centre's amplitude and
// intensity, and what the sampling does to them.
std::string describe_pattern(const std::vector<ProfilePoint>& profile,
                             const PatternSetting& setting);

// The sound's mapping, said before it plays.
std::string sound_mapping(SoundVoices voices);

// The step at `position` across the picture (as step_note): « colonne 82 à
// droite, 68,8 mm : 0,3 % de l'amplitude centrale, anneau sombre ».
std::string step_sentence(const std::vector<ProfilePoint>& profile, int position);

}  // namespace display

#endif
