// The explorer's set-up: the light, the aperture and the screen the user
// chooses, and the one rule that brings any values into range, whoever gives
// them (the desktop's keys, the page's address and sliders, the profile
// tool's options).
#ifndef DIFFRACTION_MODEL_EXPLORER_SETUP_H
#define DIFFRACTION_MODEL_EXPLORER_SETUP_H

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace model {

// In the units the user sees: nm, mm and m. The default is the program's
// own set-up (model/optical_setup.cc).
struct ExplorerSetup {
  double wavelength_nm = 550;
  double diameter_mm = 1;
  double distance_m = 100;
  friend bool operator==(const ExplorerSetup&, const ExplorerSetup&) = default;
};

enum class SetupQuantity { wavelength, diameter, distance };

// What a quantity may be, in its unit.
struct QuantityRange {
  double lowest, highest, default_value;
  const char* unit;  // "nm", "mm" or "m"
};
QuantityRange range_of(SetupQuantity quantity);

// The wavelengths of common lasers and of the program's light, in nm.
inline constexpr std::array<double, 4> wavelength_presets = {405, 532, 550, 633};

// A value brought into range, and the French sentence saying what was
// changed (empty when nothing was).
struct SettledValue {
  double value = 0;
  std::string note;
  bool number = true;  // false for text that is no number (settle_text)
};

// The rule: a value in range is kept as it is; one below the range (zero,
// negative, minus infinity) becomes the lowest, one above it (huge, plus
// infinity) the highest; a NaN becomes the default.
SettledValue settle(SetupQuantity quantity, double value);
// The same for a value written as text (an address, an option): a decimal
// point or comma, an optional exponent, surrounding blanks allowed, nothing
// else; text that is not a number gives the default, with a note.
SettledValue settle_text(SetupQuantity quantity, std::string_view text);

// Reads `text` as settle_text does: true, and `number` set, when it is a
// number (an infinity when beyond the doubles).
bool read_number(std::string_view text, double& number);
// Text given by the user, as a note quotes it: control characters as '?'
// (a note may reach a terminal), cut after 40 bytes at a character's start.
std::string quoted(std::string_view text);

// A set-up with each of its values settled, and the notes in the order
// wavelength, diameter, distance.
struct SettledSetup {
  ExplorerSetup setup;
  std::vector<std::string> notes;
};
SettledSetup settle_setup(const ExplorerSetup& setup);

// A number as the set-up's texts write it: the language's decimal
// separator, at most `decimals` decimals, trailing zeros dropped, and the
// whole part of five digits or more in groups of three ("0,05", "100",
// "532", "1000", "25 736").
std::string setup_number(double value, int decimals = 3);
// The value with its unit, as the notes and controls show it ("0,05 mm").
std::string with_unit(SetupQuantity quantity, double value);

}  // namespace model

#endif
