#include "model/resolution_presets.h"

#include <cmath>

#include "model/optical_setup.h"
#include "model/two_sources.h"

namespace model {

namespace {

constexpr double arc_minute = 1 / arc_minutes_per_radian;  // rad
constexpr double arc_second = 1 / arc_seconds_per_radian;  // rad

// A star's brightness over another's, from their magnitudes.
double brightness_ratio(double fainter, double brighter) {
  return std::pow(10.0, -0.4 * (fainter - brighter));
}

// The eye's pupil from 2 mm in daylight to 7 mm in the dark; 2,3 mm gives
// about one arc-minute at 550 nm.
constexpr InstrumentPreset instruments[] = {
    {Instrument::eye, 2.3, 2.0, 7.0},
    {Instrument::refractor_60, 60.0, 60.0, 60.0},
    {Instrument::telescope_200, 200.0, 200.0, 200.0},
    {Instrument::space_telescope, 2400.0, 2400.0, 2400.0},
};

// Headlights 1,30 m apart.
constexpr double headlight_spacing = 1.30e-3;  // km

const TargetPreset& target(Target which) {
  static const TargetPreset all[] = {
      {Target::mizar_alcor, 11.8 * arc_minute, brightness_ratio(3.9, 2.2)},
      {Target::epsilon_lyrae, 208 * arc_second, brightness_ratio(4.66, 4.59)},
      {Target::mizar_ab, 14.4 * arc_second, brightness_ratio(3.95, 2.27)},
      {Target::epsilon_1_lyrae, 2.35 * arc_second, brightness_ratio(6.2, 4.7)},
      {Target::zeta_bootis, 0.84 * arc_second, brightness_ratio(4.6, 4.5)},
      {Target::capella, 0.05 * arc_second, brightness_ratio(0.15, 0.0)},
      {Target::headlights_1km, headlight_spacing / 1, 1.0},
      {Target::headlights_5km, headlight_spacing / 5, 1.0},
      {Target::headlights_10km, headlight_spacing / 10, 1.0},
  };
  return all[static_cast<int>(which)];
}

}  // namespace

std::span<const InstrumentPreset> instrument_presets() { return instruments; }

const InstrumentPreset& preset_of(Instrument instrument) {
  return instruments[static_cast<int>(instrument)];
}

std::span<const TargetPreset> targets_of(Instrument instrument) {
  static const TargetPreset eye[] = {
      target(Target::mizar_alcor),    target(Target::epsilon_lyrae),
      target(Target::mizar_ab),       target(Target::headlights_1km),
      target(Target::headlights_5km), target(Target::headlights_10km)};
  static const TargetPreset refractor[] = {
      target(Target::mizar_ab), target(Target::epsilon_1_lyrae), target(Target::zeta_bootis)};
  static const TargetPreset telescope[] = {target(Target::epsilon_1_lyrae),
                                           target(Target::zeta_bootis), target(Target::capella)};
  static const TargetPreset space[] = {target(Target::zeta_bootis), target(Target::capella)};
  switch (instrument) {
    case Instrument::eye: return eye;
    case Instrument::refractor_60: return refractor;
    case Instrument::telescope_200: return telescope;
    case Instrument::space_telescope: return space;
  }
  return {};
}

double rayleigh_angle(double diameter) { return airy_factor * preset_wavelength / diameter; }

double in_rayleigh_units(double separation, double diameter) {
  return separation / rayleigh_angle(diameter);
}

}  // namespace model
