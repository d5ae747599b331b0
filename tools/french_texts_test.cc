// French typography (tests/french_typography.h) in the French texts a user
// meets beside the guide and the programs' words: the French manual pages,
// the French of the desktop entry and of the metainfo, the documentation's
// entry for Debian, and the docstring and labels of the guide's plotting
// script. Each file is read as its reader sees it: a manual page's escapes
// and requests as groff prints them, a markup's French elements alone.
#include <gtest/gtest.h>

#include <cstddef>
#include <regex>
#include <string>
#include <vector>

#include "tests/french_typography.h"
#include "tools/guide_numbers.h"

namespace {

using guide_numbers::contents;

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to), at += to.size();
}

// The lines of `text`.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// A manual page's paragraphs as printed: its lines joined as groff fills
// them (with a breakable space), no comments, no request names, the
// unpaddable spaces as non-breaking ones, the fonts' escapes dropped.
std::vector<std::string> manual_texts(const std::string& page) {
  std::vector<std::string> texts(1);
  for (std::string line : lines_of(page)) {
    if (line.starts_with(".\\\"")) continue;
    if (line.starts_with(".")) {
      const std::size_t space = line.find(' ');
      const std::string request = line.substr(1, space == std::string::npos ? space : space - 1);
      if (space == std::string::npos || request == "SH" || request == "TH") {
        texts.emplace_back();
        if (space == std::string::npos) continue;
      }
      line = line.substr(space + 1);
    }
    for (const char* font : {"\\fB", "\\fI", "\\fR", "\\fP"}) replace_all(line, font, "");
    replace_all(line, "\\ ", "\u00a0");
    replace_all(line, "\\~", "\u00a0");
    replace_all(line, "\\-", "-");
    texts.back() += (texts.back().empty() ? "" : " ") + line;
  }
  return texts;
}

// Every match of the first group of `pattern` in `text`.
std::vector<std::string> matches(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
    found.push_back((*it)[1]);
  return found;
}

TEST(FrenchTexts, FollowFrenchTypography) {
  // The metainfo's French: its elements without a language of their own.
  const std::regex metainfo_french("<(?:name|summary|p|developer_name|keyword)>([^<]*)</",
                                   std::regex::ECMAScript);
  struct File {
    const char* name;
    std::vector<std::string> texts;
    std::size_t more_than;  // texts, so that a file read wrong is seen
  };
  const std::string script = contents("docs/guide/trace_profil.py");
  std::vector<std::string> script_texts = matches(script, std::regex("\"([^\"\\n]+)\""));
  const std::size_t docstring_end = script.find("\"\"\"", 3);
  for (const std::string& line : lines_of(script.substr(0, docstring_end)))
    script_texts.push_back(line);
  const File files[] = {
      {"data/diffraction.fr.1", manual_texts(contents("data/diffraction.fr.1")), 40},
      {"data/diffraction-profil.fr.1", manual_texts(contents("data/diffraction-profil.fr.1")), 10},
      {"the metainfo",
       matches(contents("data/org.diffraction_simulation.diffraction.metainfo.xml"),
               metainfo_french),
       6},
      {"the desktop entry",
       matches(contents("data/org.diffraction_simulation.diffraction.desktop"),
               std::regex("\\[fr\\]=([^\\n]*)")),
       5},
      {"the documentation's entry",
       matches(contents("debian/diffraction.doc-base"),
               std::regex("(?:Title|Abstract): ([^\\n]*(?:\\n [^\\n]*)*)")),
       1},
      {"the plotting script", script_texts, 8},
  };
  for (const File& file : files) {
    SCOPED_TRACE(file.name);
    EXPECT_GT(file.texts.size(), file.more_than);
    for (const std::string& text : file.texts)
      for (const std::string& fault : test_support::french_typography_faults(text))
        ADD_FAILURE() << fault << " in: " << text;
  }
}

}  // namespace
