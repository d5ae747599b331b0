// The pattern's words: the description's numbers read back and held against
// the profile's, and the sentences of the steps.
#include "display/pattern_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "display/pattern_fixture.h"
#include "model/optical_setup.h"

namespace display {
namespace {

using testing::program_profile;
const model::OpticalSetup& setup() { return testing::program_setup(); }

// "68,8" as 68.8.
double read_number(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  return std::stod(text);
}

// Every "D mm, colonne C" of `text` (the rings, dark then bright), with the
// two percentages that follow a bright ring's.
struct Said {
  double distance;
  int column;
  double amplitude_percent = -1, intensity_percent = -1;
};
std::vector<Said> rings_said(const std::string& text) {
  static const std::regex ring(
      "([0-9]+,[0-9]) mm, colonne ([0-9]+)( : ([0-9,]+) %[^0-9]*([0-9,]+) %)?");
  std::vector<Said> said;
  std::string plain = std::regex_replace(text, std::regex("\u00a0|\u202f"), " ");
  for (std::sregex_iterator it(plain.begin(), plain.end(), ring), end; it != end; ++it) {
    Said one{read_number((*it)[1]), std::stoi((*it)[2])};
    if ((*it)[3].matched) {
      one.amplitude_percent = read_number((*it)[4]);
      one.intensity_percent = read_number((*it)[5]);
    }
    said.push_back(one);
  }
  return said;
}

TEST(PatternWords, TheDescriptionSaysTheProfilesNumbers) {
  const std::vector<ProfilePoint>& profile = program_profile();
  const std::string text = describe_pattern(profile, pattern_setting(setup()));
  EXPECT_NE(text.find("Le premier anneau sombre est \u00e0 68,8\u00a0mm, colonne 82\u202f; le "
                      "deuxi\u00e8me \u00e0 "),
            std::string::npos)
      << text;
  const PatternRings rings = find_rings(profile);
  const std::vector<Said> said = rings_said(text);
  ASSERT_EQ(said.size(), rings.dark.size() + rings.bright.size()) << text;
  const ProfilePoint& centre = profile.front();
  for (std::size_t k = 0; k < said.size(); ++k) {
    const bool dark = k < rings.dark.size();
    const std::size_t index = dark ? rings.dark[k] : rings.bright[k - rings.dark.size()];
    const ProfilePoint& point = profile[index];
    EXPECT_EQ(said[k].column, point.column) << k;
    EXPECT_NEAR(said[k].distance, point.distance, 0.05) << k;
    if (dark) continue;
    const double amplitude = 100 * point.amplitude / centre.amplitude;
    const double intensity = 100 * point.intensity / centre.intensity;
    EXPECT_NEAR(said[k].amplitude_percent, amplitude, amplitude >= 10 ? 0.5 : 0.05) << k;
    EXPECT_NEAR(said[k].intensity_percent, intensity, 0.05) << k;
  }
  // The theory's ring and the sampling's shift, from the set-up.
  for (const char* part :
       {"rayon d'Airy, 67,1\u00a0mm (colonne 80)", "rayon 0,49\u00a0mm", "au lieu de 0,50\u00a0mm",
        "de 2,0\u00a0%", "amplitude 943,0 sur 943", "\u00a0% de l'intensit\u00e9 centrale",
        "colonne 284. Le premier anneau brillant"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  EXPECT_FALSE(std::regex_search(text, std::regex("[.][^ ]"))) << "sentences apart: " << text;
}

TEST(PatternWords, AStoppedScanIsDescribedAsFarAsItWent) {
  const std::vector<ProfilePoint> stopped = scanned_profile(setup(), 120, setup().ring_count);
  const std::string text = describe_pattern(stopped, pattern_setting(setup()));
  EXPECT_NE(text.find("arr\u00eat\u00e9 \u00e0 la colonne 120 (100,6\u00a0mm)"), std::string::npos)
      << text;
  const std::vector<Said> said = rings_said(text);
  ASSERT_EQ(said.size(), 2u) << text;
  EXPECT_EQ(said[0].column, 82);
  EXPECT_GT(said[1].column, 100);
  const std::string early =
      describe_pattern(scanned_profile(setup(), 30, 3), pattern_setting(setup()));
  EXPECT_NE(early.find("Aucun anneau sombre"), std::string::npos) << early;
  EXPECT_TRUE(describe_pattern({}, pattern_setting(setup())).empty());
}

TEST(PatternWords, EachStepSaysItsPlaceAndLight) {
  struct Row {
    int position;
    std::string expected;
  };
  // The percentages are those of diffraction-profil's table.
  const Row rows[] = {
      {82,
       "colonne 82 \u00e0 droite, 68,8\u00a0mm\u00a0: 0,3\u00a0% de l'amplitude centrale, "
       "anneau sombre"},
      {0, "colonne 0, sur l'axe\u00a0: 100\u00a0% de l'amplitude centrale, maximum central"},
      {-40, "colonne 40 \u00e0 gauche, 33,5\u00a0mm\u00a0: 62\u00a0% de l'amplitude centrale"},
      {-500, "colonne 320 \u00e0 gauche, 268,3\u00a0mm\u00a0: 2,8\u00a0% de l'amplitude centrale"},
  };
  const std::vector<ProfilePoint>& profile = program_profile();
  for (const Row& row : rows) EXPECT_EQ(step_sentence(profile, row.position), row.expected);
  const std::size_t bright = find_rings(profile).bright.front();
  EXPECT_NE(step_sentence(profile, -static_cast<int>(bright))
                .find("% de l'amplitude centrale, anneau brillant"),
            std::string::npos);
}

TEST(PatternWords, TheMappingIsSaidForTheVoicesPlayed) {
  EXPECT_EQ(sound_mapping(SoundVoices::amplitude),
            "De gauche \u00e0 droite\u202f; plus aigu = plus de lumi\u00e8re\u202f; un clic \u00e0 "
            "chaque anneau sombre.");
  EXPECT_NE(sound_mapping(SoundVoices::both).find("intensit\u00e9"), std::string::npos);
  EXPECT_NE(sound_mapping(SoundVoices::intensity).find("d\u00e9tecteur"), std::string::npos);
}

}  // namespace
}  // namespace display
