// The words: how a pattern takes its parts, the French file's typography,
// and a few sentences stated here byte by byte (the non-breaking spaces look
// like plain ones in the words' file: an editor that changed one would go
// unseen there). The programs' outputs are compared with their texts by the
// desktop, tools and web tests.
#include "platform/words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/utf8.h"
#include "tests/french_typography.h"

namespace platform {
namespace {

using words_detail::holds_its_parts;

static_assert(holds_its_parts("{2} puis {1}", 2));
static_assert(holds_its_parts("sans partie", 0));
static_assert(!holds_its_parts("{1}", 2), "a part missing");
static_assert(!holds_its_parts("{1} et {1}", 1), "a part twice");
static_assert(!holds_its_parts("{1} et {2}", 1), "a part the sentence does not have");
static_assert(!holds_its_parts("{0}", 1), "parts count from 1");
static_assert(!holds_its_parts("{1", 1), "an unclosed brace");
static_assert(!holds_its_parts("{1} }", 1), "a stray brace");

TEST(Words, APatternTakesItsPartsInTheLanguagesOrder) {
  constexpr Pattern<2> reversed = "{2} puis {1}";
  EXPECT_EQ(fill(reversed, "a", std::string("b")), "b puis a");
  // A part is not read as a pattern.
  constexpr Pattern<1> around = "<{1}>";
  EXPECT_EQ(fill(around, "{1}"), "<{1}>");
  EXPECT_EQ(fill(around, ""), "<>");
}

TEST(Words, SomeSentencesByteByByte) {
  const Words::Desktop& desktop = words.desktop;
  struct Row {
    const char* name;
    std::string said, expected;
  };
  const Row rows[] = {
      {"closing message", words.closing_message, "Appuyer sur une touche pour sortir."},
      {"quotation", fill(words.quotation, "x"), "\u00ab\u202fx\u202f\u00bb"},
      {"a program's line", fill(words.program_says, "diffraction", "x"), "diffraction\u00a0: x"},
      {"a file not written", fill(words.cannot_write_file, "f", "c"),
       "impossible d'\u00e9crire f\u00a0: c"},
      {"the title while standard input drives the scan",
       fill(desktop.window_title, desktop.program_title, desktop.scanning_from_input),
       "Diffraction par une ouverture circulaire \u2014 calcul en cours (pilot\u00e9 par "
       "l'entr\u00e9e standard\u202f; \u00c9chap l'arr\u00eate)"},
      {"a graduation of the profile's figure", fill(words.profile.percent, "4"), "4\u00a0%"},
      {"the fatal report's line", fill(words.fatal.line, "M", "VARDELO ", "0000:0000"),
       "M dans module VARDELO  \u00e0 l'adresse 0000:0000"},
      {"the chain's place, summed in part", fill(words.chain.place_in_part, "0", "0,00", "1", "25"),
       "Colonne 0\u00a0: 0,00\u00a0mm de l'axe, 1 cercle sur 25"},
      {"the same, several circles", fill(words.chain.place_in_part_plural, "0", "0,00", "5", "25"),
       "Colonne 0\u00a0: 0,00\u00a0mm de l'axe, 5 cercles sur 25"},
      {"the chain's amplitude", fill(words.chain.amplitude, "3,0", "943"),
       "Amplitude (fl\u00e8che blanche)\u00a0: 3,0 sur 943"},
      {"the chain's colour key", words.chain.colour_key,
       "Couleur\u00a0: place du point dans l'ouverture, de gauche (bleu) \u00e0 droite (magenta)"},
  };
  for (const Row& row : rows) EXPECT_EQ(row.said, row.expected) << row.name;
}

// The help names the message that ends the run as the program shows it.
TEST(Words, TheHelpQuotesTheClosingMessage) {
  EXPECT_NE(fill(words.desktop.usage, "").find(in_quotes(words.closing_message)),
            std::string::npos);
}

// The string literals of `source`, those only blanks apart joined as the
// compiler joins them, as written (escapes not read).
std::vector<std::string> literals(const std::string& source) {
  std::vector<std::string> found;
  bool joined = false;
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source.compare(i, 2, "//") == 0) {
      i = source.find('\n', i);
      if (i == std::string::npos) break;
      joined = false;
    } else if (source[i] == '"') {
      std::string text;
      for (++i; i < source.size() && source[i] != '"'; ++i) {
        if (source[i] == '\\') text += source[i++];
        text += source[i];
      }
      if (joined)
        found.back() += text;
      else
        found.push_back(text);
      joined = true;
    } else if (source[i] != ' ' && source[i] != '\n') {
      joined = false;
    }
  }
  return found;
}

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every language's words are plain UTF-8: no escape but a new line, a
// quotation mark or a backslash, so that a search finds a sentence.
TEST(Words, EveryLanguageIsWrittenPlainly) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(DIFFRACTION_SOURCE_DIR) / "platform")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("words_", 0) != 0 || name == "words_test.cc") continue;
    ++files;
    for (const std::string& text : literals(contents(entry.path())))
      for (std::size_t at = text.find('\\'); at != std::string::npos; at = text.find('\\', at + 2))
        EXPECT_NE(std::string("n\"\\").find(text[at + 1]), std::string::npos)
            << name << ": an escape in \"" << text << "\"";
  }
  EXPECT_GE(files, 1);
}

TEST(Words, TheFrenchOnesFollowFrenchTypography) {
  struct File {
    const char* name;
    std::size_t more_than;  // texts, so that a file read wrong is seen
  };
  for (const auto& [file, more_than] :
       {File{"platform/words_fr.cc", 20}, File{"platform/words_optics_fr.cc", 20},
        File{"platform/words_explorer_fr.cc", 10}}) {
    const auto texts = literals(contents(std::filesystem::path(DIFFRACTION_SOURCE_DIR) / file));
    EXPECT_GT(texts.size(), more_than) << file;
    for (const std::string& text : texts) {
      for (const std::string& fault : test_support::french_typography_faults(text))
        ADD_FAILURE() << fault << " in: " << text;
      // One apostrophe throughout, the straight one: the 16-colour screen's
      // font holds Latin-1 alone.
      if (text.find("\u2019") != std::string::npos)
        ADD_FAILURE() << "a typographic apostrophe in: " << text;
    }
  }
}

}  // namespace
}  // namespace platform
