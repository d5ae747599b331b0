// For the tests: French typography in a line of text. No breakable space
// before a colon, a semicolon, a question or exclamation mark or a closing
// guillemet, nor after an opening one; a number and its unit (%, mm, nm,
// rad, and the units that are also the start of a word: m, h, s...) not
// split by one, nor a pattern's part (platform/words.h), which stands for
// a number, and its unit; nor thousands; no tilde, which some writers
// put for a non-breaking space and which a reader sees as a tilde.
#ifndef DIFFRACTION_TESTS_FRENCH_TYPOGRAPHY_H
#define DIFFRACTION_TESTS_FRENCH_TYPOGRAPHY_H

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// `text` in double quotes. Appended rather than concatenated with a
// literal, over which g++ 12 gives a false -Wrestrict when sanitizing.
inline std::string quoted(std::string_view text) {
  std::string out(1, '"');
  out.append(text);
  out.push_back('"');
  return out;
}

// The faults of `line`, each as the characters at fault, quoted.
inline std::vector<std::string> french_typography_faults(std::string_view line) {
  std::vector<std::string> faults;
  for (const char* bad : {" :", " ;", " ?", " !", " \u00bb", "\u00ab "})
    if (line.find(bad) != std::string_view::npos) faults.push_back(quoted(bad));
  auto after_number = [&](std::size_t at) {
    return at > 0 &&
           (std::isdigit(static_cast<unsigned char>(line[at - 1])) || line[at - 1] == '}');
  };
  for (const std::string_view unit : {" %", " mm", " nm", " rad"})
    for (std::size_t at = line.find(unit); at != std::string_view::npos;
         at = line.find(unit, at + 1))
      if (after_number(at)) faults.push_back(quoted(unit) + " after a number");
  // Units that begin words too (« 2 m », but « 2 minutes »): a unit only
  // where no letter follows.
  for (const std::string_view unit :
       {" m", " cm", " km", " µm", " mrad", " µrad", " s", " ms", " min", " h", " Hz", " mW"})
    for (std::size_t at = line.find(unit); at != std::string_view::npos;
         at = line.find(unit, at + 1)) {
      const std::string_view rest = line.substr(at + unit.size());
      // A letter, or a byte of a letter beyond ASCII; a non-breaking space
      // ends the word.
      const bool word_ends = rest.empty() || rest.starts_with("\u00a0") ||
                             rest.starts_with("\u202f") ||
                             !(std::isalpha(static_cast<unsigned char>(rest[0])) ||
                               static_cast<unsigned char>(rest[0]) >= 0x80);
      if (after_number(at) && word_ends) faults.push_back(quoted(unit) + " after a number");
    }
  // Thousands set apart by a breakable space (« 100 000 »).
  auto digit = [&](std::size_t at) {
    return at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]));
  };
  for (std::size_t at = line.find(' '); at != std::string_view::npos; at = line.find(' ', at + 1))
    if (at > 0 && digit(at - 1) && digit(at + 1) && digit(at + 2) && digit(at + 3) &&
        !digit(at + 4))
      faults.push_back(quoted(line.substr(at - 1, 5)) +
                       ": thousands set apart by a breakable space");
  if (line.find('~') != std::string_view::npos) faults.push_back(quoted("~"));
  return faults;
}

}  // namespace test_support

#endif
