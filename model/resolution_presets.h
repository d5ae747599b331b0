// The instruments of the two-source view and what one looks at with each:
// the eye, a 60 mm refractor, a 200 mm telescope, a 2,4 m space telescope,
// and double stars or a car's headlights. The numbers are facts from
// references; the guide (docs/guide/rayleigh.md) gives each one's source.
// The names are the views' words (display/two_source_words.h).
#ifndef DIFFRACTION_MODEL_RESOLUTION_PRESETS_H
#define DIFFRACTION_MODEL_RESOLUTION_PRESETS_H

#include <span>

namespace model {

// The light of the presets: the middle of the visible, where the eye is
// most sensitive, in mm.
inline constexpr double preset_wavelength = 550e-6;

enum class Instrument { eye, refractor_60, telescope_200, space_telescope };

struct InstrumentPreset {
  Instrument instrument;
  double diameter;           // mm, as chosen first
  double smallest, largest;  // mm, the range of the diameter (the eye's pupil)
};
std::span<const InstrumentPreset> instrument_presets();
const InstrumentPreset& preset_of(Instrument instrument);

enum class Target {
  mizar_alcor,      // 11,8 arc-minutes
  epsilon_lyrae,    // epsilon 1 to epsilon 2, 208 arc-seconds
  mizar_ab,         // 14,4 arc-seconds
  epsilon_1_lyrae,  // 2,35 arc-seconds in 2006
  zeta_bootis,      // 0,84 arc-second in 1998
  capella,          // 0,05 arc-second
  headlights_1km,   // 1,3 m apart at 1 km
  headlights_5km,
  headlights_10km,
};

struct TargetPreset {
  Target target;
  double separation;  // rad
  double ratio;       // the fainter's brightness over the brighter's, as the views use it
};
// What one looks at with `instrument`, a few targets each.
std::span<const TargetPreset> targets_of(Instrument instrument);

// The Rayleigh separation 1,22 lambda / D in radians for a diameter in mm,
// at preset_wavelength, and a separation in units of it.
double rayleigh_angle(double diameter);
double in_rayleigh_units(double separation, double diameter);

}  // namespace model

#endif
