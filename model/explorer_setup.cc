/*
 * Turns raw wavelength, diameter and distance values into ones within fixed limits, and writes the
 * sentence that reports a change. settle decides for one number; settle_text parses text first and
 * hands it the result, and settle_setup applies it to the three fields in turn. Limits, defaults
 * and units come from range_of alone, while the wording and the separators are read from
 * platform::words at the moment of the call.
 */
#include "model/explorer_setup.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/words.h"

namespace model {

namespace {

const char* name_of(SetupQuantity quantity) {
  const platform::Words::Explorer& said = platform::words.explorer;
  switch (quantity) {
    case SetupQuantity::wavelength: return said.wavelength;
    case SetupQuantity::diameter: return said.diameter;
    case SetupQuantity::distance: break;
  }
  return said.distance;
}

// The value given, as the note quotes it: infinities in words, huge and
// tiny values with an exponent.
std::string given(SetupQuantity quantity, double value) {
  const platform::Words::Explorer& said = platform::words.explorer;
  // Infinities are answered before any formatting, which would print "inf". NaN does not get this
  // far: settle returns earlier for it.
  if (std::isinf(value)) return value > 0 ? said.infinity : said.minus_infinity;
  const double magnitude = std::fabs(value);
  // with_unit keeps three decimals, so 1e-300 would be quoted as "0"; here it reads "1e-300". Zero
  // itself is left out of the test, as "0" is exact for it.
  if (magnitude != 0 && (magnitude >= 1e6 || magnitude < 1e-3)) {
    char text[40];
    std::snprintf(text, sizeof text, "%.3g", value);
    std::string out = text;
    for (char& c : out)
      if (c == '.') c = platform::words.decimal_separator[0];
    return out + "\u00a0" + range_of(quantity).unit;
  }
  return with_unit(quantity, value);
}

}  // namespace

std::string quoted(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // In UTF-8 a byte of the form 10xxxxxx continues a character, so the cut waits for the next
    // one to start: 39 ASCII letters and a two-byte letter give 41 bytes before the ellipsis. A
    // text of exactly 40 bytes ends the loop first and gets no ellipsis.
    if (shown.size() >= 40 && (byte & 0xC0) != 0x80) {
      shown += "\u2026";
      break;
    }
    // The test needs the unsigned byte: where char is signed, the bytes of accented letters are
    // negative and would pass for control characters.
    shown += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  return platform::fill(platform::words.quotation, shown);
}

// settle returns the limits and the default without checking them again, so a default must lie
// within its own range.
QuantityRange range_of(SetupQuantity quantity) {
  switch (quantity) {
    case SetupQuantity::wavelength: return {380, 780, 550, "nm"};
    case SetupQuantity::diameter: return {0.05, 5, 1, "mm"};
    case SetupQuantity::distance: break;
  }
  return {0.1, 100, 100, "m"};
}

std::string setup_number(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  // Zeros are dropped only behind a point, otherwise "100" would shrink to "1". "100.000" becomes
  // "100." and then "100".
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  // A small negative value can round to nothing: -0.0001 prints as "-0.000" and is "-0" by now.
  if (out == "-0") out = "0";
  const std::size_t point = out.find('.');
  if (point != std::string::npos) out.replace(point, 1, platform::words.decimal_separator);
  // The whole part in groups of three from the right, from five digits on.
  const std::size_t first = out.front() == '-' ? 1 : 0;
  const std::size_t whole = (point == std::string::npos ? out.size() : point) - first;
  // Going from right to left keeps the positions still to come valid after an insertion. For
  // "25736" the separator goes in at 2, then `at` drops by min(2, 3) to 0 and the loop ends; the
  // min keeps the unsigned position from passing below `first`.
  if (whole >= 5)
    for (std::size_t at = first + whole - 3; at > first; at -= std::min<std::size_t>(at - first, 3))
      out.insert(at, platform::words.group_separator);
  return out;
}

std::string with_unit(SetupQuantity quantity, double value) {
  return setup_number(value) + "\u00a0" + range_of(quantity).unit;
}

SettledValue settle(SetupQuantity quantity, double value) {
  const QuantityRange range = range_of(quantity);
  const platform::Words::Explorer& said = platform::words.explorer;
  SettledValue settled{value, {}};
  // NaN must be caught first: its comparisons are all false, so further down it would fail the
  // range test and come out as the highest value.
  if (std::isnan(value)) {
    settled.value = range.default_value;
    settled.note = platform::fill(said.not_a_number, name_of(quantity), quoted("NaN"),
                                  with_unit(quantity, settled.value));
    return settled;
  }
  if (value >= range.lowest && value <= range.highest) return settled;
  settled.value = value < range.lowest ? range.lowest : range.highest;
  settled.note = platform::fill(said.out_of_range, name_of(quantity), given(quantity, value),
                                platform::fill(said.interval, with_unit(quantity, range.lowest),
                                               with_unit(quantity, range.highest)),
                                with_unit(quantity, settled.value));
  return settled;
}

bool read_number(std::string_view text, double& number) {
  std::string value(text);
  for (char& c : value)
    if (c == ',') c = '.';
  // strtod would also read hexadecimal, "inf" and "nan": only decimals are
  // numbers here.
  bool plain = !value.empty();
  for (const char c : value)
    plain = plain && ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' ||
                      c == 'E' || c == ' ' || c == '\t');
  char* end = nullptr;
  const char* start = value.c_str();
  errno = 0;
  number = plain ? std::strtod(start, &end) : 0.0;
  // No conversion leaves `end` at `start`, as for a lone "-". Blanks alone may follow the number:
  // "1,2,3" becomes "1.2.3", strtod stops after 1.2, and the ".3" left over refuses it. `number`
  // may then hold 1.2, so it counts only when the result is true.
  bool read = plain && end != start;
  if (read)
    for (const char* rest = end; *rest != '\0'; ++rest)
      read = read && (*rest == ' ' || *rest == '\t');
  return read;
}

SettledValue settle_text(SetupQuantity quantity, std::string_view text) {
  double number = 0;
  if (!read_number(text, number)) {
    const QuantityRange range = range_of(quantity);
    // The one place where `number` becomes false; a NaN passed to settle as a double also gives
    // the default but leaves it true.
    return {range.default_value,
            platform::fill(platform::words.explorer.not_a_number, name_of(quantity), quoted(text),
                           with_unit(quantity, range.default_value)),
            false};
  }
  // Beyond the doubles (1e999) strtod gives an infinity with ERANGE: too
  // large, as the rule says; an underflow gives a value near zero, too
  // small.
  return settle(quantity, number);
}

SettledSetup settle_setup(const ExplorerSetup& setup) {
  SettledSetup settled;
  // This order fixes both the order of the notes and the fields filled by position below.
  const SettledValue values[] = {settle(SetupQuantity::wavelength, setup.wavelength_nm),
                                 settle(SetupQuantity::diameter, setup.diameter_mm),
                                 settle(SetupQuantity::distance, setup.distance_m)};
  settled.setup = {values[0].value, values[1].value, values[2].value};
  for (const SettledValue& value : values)
    if (!value.note.empty()) settled.notes.push_back(value.note);
  return settled;
}

}  // namespace model
