// For the tests: French typography in a line of text. No breakable space
// before a colon, a semicolon, a question or exclamation mark or a closing
// guillemet, nor after an opening one; a number and its unit (%, mm, nm,
// rad) not split by one, nor a pattern's part (platform/words.h), which
// stands for a number, and its unit.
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
  for (const std::string_view unit : {" %", " mm", " nm", " rad"})
    for (std::size_t at = line.find(unit); at != std::string_view::npos;
         at = line.find(unit, at + 1))
      if (at > 0 && (std::isdigit(static_cast<unsigned char>(line[at - 1])) || line[at - 1] == '}'))
        faults.push_back(quoted(unit) + " after a number");
  return faults;
}

}  // namespace test_support

#endif
