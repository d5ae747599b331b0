// The desktop program's help and its manual pages, English and French, say
// the same of the program: the scan's length at the pacer's pace and the
// exit statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "platform/common/pace.h"
#include "platform/words.h"
#include "tests/scan_counts.h"

namespace {

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string manual(const char* name) {
  return contents(std::filesystem::path(DIFFRACTION_SOURCE_DIR) / "data" / name);
}

// What follows `before` in `text` up to `after`; empty when either is missing.
std::string between(const std::string& text, const std::string& before, const std::string& after) {
  const std::size_t from = text.find(before);
  if (from == std::string::npos) return "";
  const std::size_t start = from + before.size();
  const std::size_t end = text.find(after, start);
  return end == std::string::npos ? "" : text.substr(start, end - start);
}

// Adds the statuses of one entry, "130, 142, 143" or "5", one by one: the
// help and the manuals may group them otherwise.
void add_statuses(const std::string& entry, std::set<std::string>& statuses) {
  std::istringstream numbers(entry);
  for (std::string number; std::getline(numbers, number, ',');)
    statuses.insert(number.substr(number.find_first_not_of(' ')));
}

// The exit statuses of a manual page: each `.B` line after a `.TP` in the
// section `heading`, up to the section's first paragraph.
std::set<std::string> manual_statuses(const std::string& page, const std::string& heading) {
  std::istringstream lines(between(page, ".SH " + heading + "\n", "\n.PP"));
  std::set<std::string> statuses;
  bool tagged = false;
  for (std::string line; std::getline(lines, line);) {
    if (tagged && line.rfind(".B ", 0) == 0) add_statuses(line.substr(3), statuses);
    tagged = line == ".TP";
  }
  return statuses;
}

// The exit statuses of the help: the first column of its list.
std::set<std::string> help_statuses(const std::string& help) {
  std::istringstream lines(between(help, "Codes de retour\u00a0:\n", "\n\n"));
  std::set<std::string> statuses;
  for (std::string line; std::getline(lines, line);) {
    if (line.size() < 3 || line[2] == ' ') continue;  // a line continued
    const std::size_t end = line.find("  ", 2);
    add_statuses(line.substr(2, end - 2), statuses);
  }
  return statuses;
}

TEST(HelpAndManuals, GiveTheScansLengthAtThePace) {
  // Every step is shown for its interval, the last one too; to a tenth of
  // a second.
  const double seconds =
      std::round(10.0 * test_support::scan_steps / platform::FramePacer::steps_per_second) / 10.0;
  char english[16];
  std::snprintf(english, sizeof english, "%.1f", seconds);
  std::string french = english;
  french[french.find('.')] = ',';
  const std::string help = platform::fill(platform::words.desktop.usage, "");
  EXPECT_NE(help.find("environ " + french + "\u00a0secondes"), std::string::npos) << help;
  EXPECT_NE(manual("diffraction.fr.1").find("environ " + french + "\\ secondes"),
            std::string::npos);
  EXPECT_NE(manual("diffraction.1").find("about " + std::string(english) + " seconds"),
            std::string::npos);
}

TEST(HelpAndManuals, ListTheSameExitStatuses) {
  const std::set<std::string> help =
      help_statuses(platform::fill(platform::words.desktop.usage, ""));
  EXPECT_TRUE(help.contains("0") && help.contains("1") && help.contains("2"));
  EXPECT_EQ(manual_statuses(manual("diffraction.fr.1"), "CODE DE RETOUR"), help);
  EXPECT_EQ(manual_statuses(manual("diffraction.1"), "EXIT STATUS"), help);
}

}  // namespace
