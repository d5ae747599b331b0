// The explorer's pages: V goes round them, the slit's page is the
// explorer's screen with the slit's profile in place of the amplitude, and
// the two-source page's keys choose what they say.
#include "display/explorer_pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "display/explorer_optics.h"
#include "display/explorer_views.h"

namespace display {
namespace {

TEST(ExplorerPages, TheSlitsPageChangesOnlyTheAmplitudesArea) {
  Explorer explorer;
  ExplorerPages pages;
  Canvas pattern = canvas_for({PixelFormat::rgb, 1024, 640});
  Canvas slit = pattern;
  pages.draw(pattern, explorer);
  bool changed = false;
  ASSERT_TRUE(pages.key("v", false, changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(pages.page(), ExplorerPage::slit);
  pages.draw(slit, explorer);
  const Rect amplitude = explorer_layout(1024, 640).amplitude;
  int inside = 0, outside = 0;
  for (int y = 0; y < 640; ++y)
    for (int x = 0; x < 1024; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * 1024 + static_cast<std::size_t>(x);
      if (pattern.rgb[at] != slit.rgb[at]) ++(amplitude.contains(x, y) ? inside : outside);
    }
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
  // The explorer's keys still act on the slit's page.
  EXPECT_FALSE(pages.key("ArrowRight", false, changed));
}

TEST(ExplorerPages, TheTwoSourceKeysChooseTheScene) {
  ExplorerPages pages;
  bool changed = false;
  pages.key("v", false, changed);
  pages.key("V", false, changed);
  ASSERT_EQ(pages.page(), ExplorerPage::two_sources);
  struct Row {
    const char* key;
    bool shift;
    double separation, ratio;
    model::Instrument instrument;
    int target;
  };
  using model::Instrument;
  const double dimmer = std::pow(10.0, -0.04);
  const Row rows[] = {
      {"ArrowRight", false, 1.01, 1, Instrument::eye, -1},
      {"ArrowRight", true, 1.11, 1, Instrument::eye, -1},
      {"ArrowDown", false, 1.11, dimmer, Instrument::eye, -1},
      {"ArrowUp", false, 1.11, 1, Instrument::eye, -1},
      {"ArrowUp", false, 1.11, 1, Instrument::eye, -1},  // held at 1
      // The refractor's first target: Mizar A and B, 14,4 arc-seconds.
      {"i", false, 3, 0, Instrument::refractor_60, 0},
      {"c", false, 2.35 / 2.306, 0, Instrument::refractor_60, 1},
      {"Tab", false, 2.35 / 2.306, 0, Instrument::refractor_60, 1},  // taken, nothing done
      {"r", false, 1, 1, Instrument::eye, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(pages.key(row.key, row.shift, changed));
    const TwoSourceScene& scene = pages.scene();
    EXPECT_NEAR(scene.choice.separation, row.separation, 2e-3);
    if (row.ratio > 0) {
      EXPECT_NEAR(scene.choice.ratio, row.ratio, 1e-12);
    }
    EXPECT_EQ(scene.instrument, row.instrument);
    EXPECT_EQ(scene.target, row.target);
  }
  // The eye's pupil goes round 2 to 7 mm by half millimetres.
  EXPECT_EQ(pages.scene().diameter_mm, 2.3);
  for (const double expected : {2.8, 3.3, 3.8, 4.3, 4.8, 5.3, 5.8, 6.3, 6.8, 2.0}) {
    pages.key("d", false, changed);
    EXPECT_NEAR(pages.scene().diameter_mm, expected, 1e-12);
  }
}

// The two sources drawn frame after frame by one ExplorerPages, which keeps
// the described profile and the words between frames, are the pixels of a
// drawing that forms them anew, as the scene and the canvas change in turn:
// the scene alone (the ratio, the pupil, a note where the separation held
// is the same), the width alone, the height alone, and back.
TEST(ExplorerPages, TheSourcesKeptBetweenFramesAreThoseFormedAnew) {
  struct Step {
    const char* what;
    model::Instrument instrument;
    int target;
    double diameter_mm, separation, ratio;
    int width, height;
  };
  using model::Instrument;
  const double eye = model::preset_of(Instrument::eye).diameter;
  const double telescope = model::preset_of(Instrument::space_telescope).diameter;
  const Step steps[] = {
      {"the default", Instrument::eye, -1, eye, 1, 1, 923, 577},
      {"the same again", Instrument::eye, -1, eye, 1, 1, 923, 577},
      {"narrower", Instrument::eye, -1, eye, 1, 1, 561, 351},
      {"a fainter second", Instrument::eye, -1, eye, 1, 0.5, 561, 351},
      {"a wider pupil", Instrument::eye, -1, eye + 0.5, 1, 0.5, 561, 351},
      {"at 3", Instrument::eye, -1, eye, 3, 1, 561, 351},
      {"held at 3, noted", Instrument::eye, -1, eye, 7, 1, 561, 351},
      {"taller", Instrument::eye, -1, eye, 7, 1, 561, 500},
      {"Mizar and Alcor", Instrument::eye, 0, eye, 1, 1, 561, 500},
      {"Sparrow's dip, wider", Instrument::space_telescope, -1, telescope, 0.9, 1, 1400, 875},
      {"the default, back", Instrument::eye, -1, eye, 1, 1, 923, 577},
  };
  ExplorerPages kept;
  kept.choose_page(ExplorerPage::two_sources);
  Explorer explorer;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    kept.choose(step.instrument, step.target, step.diameter_mm, step.separation, step.ratio);
    const Rect area{0, 0, step.width, step.height};
    Canvas frame = canvas_for({PixelFormat::rgb, step.width, step.height});
    Canvas anew = frame;
    kept.draw_sources(frame, area);
    draw_two_sources(anew, area, kept.scene(), kept.source_pattern());
    EXPECT_TRUE(frame.rgb == anew.rgb) << "the page's figure at " << step.width;
    EXPECT_EQ(kept.sources_description(),
              describe_two_sources(kept.scene(),
                                   described_profile(kept.source_pattern(), kept.scene().choice)));
    // The desktop's screen, against pages that draw it for the first time.
    ExplorerPages fresh;
    fresh.choose_page(ExplorerPage::two_sources);
    fresh.choose(step.instrument, step.target, step.diameter_mm, step.separation, step.ratio);
    kept.draw(frame, explorer);
    fresh.draw(anew, explorer);
    EXPECT_TRUE(frame.rgb == anew.rgb) << "the desktop's screen at " << step.width;
  }
}

// Lines broken at spaces, as long as the width holds, a word longer than
// the line cut into whole lines and its rest joined by the next words; a
// letter is a character, whatever its bytes.
TEST(ExplorerCanvas, WrappingBreaksAtSpacesAndCutsLongWords) {
  struct Row {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {"un deux trois quatre", 80, {"un deux", "trois", "quatre"}},
      {"abcdefghij k", 80, {"abcdefghij", "k"}},
      {"abcdefghijklmnopqrstuvwxy z", 80, {"abcdefghij", "klmnopqrst", "uvwxy z"}},
      {"abcdefghijklmnopqrst", 80, {"abcdefghij", "klmnopqrst"}},
      {"ab abcdefghijklm", 80, {"ab", "abcdefghij", "klm"}},
      {"\u03bb\u03bb\u03bb\u03bb\u03bb\u03bb \u00e9\u00e9",
       48,
       {"\u03bb\u03bb\u03bb\u03bb\u03bb\u03bb", "\u00e9\u00e9"}},
      {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
       24,
       {"\u00e9\u00e9\u00e9", "\u00e9\u00e9\u00e9", "\u00e9"}},
      {"  deux   espaces  ", 80, {"deux", "espaces"}},
      {"a", 8, {"a"}},
      {"a b", 7, {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(wrapped(row.text, row.width), row.lines) << row.text << " in " << row.width;
  }
}

// Every text a view draws lies whole on its canvas, covers no other and has
// no mark's line (a dark ring's, the theory's) through it, at the
// canvases the desktop takes for its windows (explorer_canvas_size) and
// those the page's figures take, in canvas pixels, from a phone to a
// projector, in set-ups that make the texts long or the marks crowd.
TEST(ExplorerPages, EveryTextLiesOnItsCanvasAndCoversNoOther) {
  struct Setup {
    const char* name;
    std::function<void(Explorer&, ExplorerPages&)> make;
  };
  auto state = [](std::function<void(ExplorerState&)> change) {
    return [change](Explorer& explorer, ExplorerPages&) { explorer.change(change); };
  };
  auto scene = [](model::Instrument instrument, int target, double separation, double ratio) {
    return [=](Explorer&, ExplorerPages& pages) {
      pages.choose(instrument, target, model::preset_of(instrument).diameter, separation, ratio);
    };
  };
  const double nan = std::nan("");
  const Setup setups[] = {
      {"the program's", [](Explorer&, ExplorerPages&) {}},
      {"logarithmic, exposed 4096 times", state([](ExplorerState& s) {
         s.display = DisplayMode::logarithmic;
         s.exposure_step = exposure_most_step;
       })},
      {"a note, the near field", state([](ExplorerState& s) {
         s.set_text(model::SetupQuantity::wavelength, "rouge");
         s.setup.distance_m = 0.15;
         s.half_width_mm = 1;
       })},
      {"too many phasors", state([](ExplorerState& s) {
         s.setup = {380, 5, 0.1};
         s.half_width_mm = 10000;
       })},
      {"the smallest scale", state([](ExplorerState& s) { s.half_width_mm = 0.01; })},
      {"the dark ring beyond the field", state([](ExplorerState& s) {
         s.setup = {780, 0.05, 100};
         s.half_width_mm = 100;
       })},
      {"the marks at the field's edge", state([](ExplorerState& s) { s.half_width_mm = 70; })},
      {"Mizar and Alcor, beyond the view", scene(model::Instrument::eye, 0, 1, 1)},
      {"a dip by Sparrow", scene(model::Instrument::space_telescope, -1, 0.9, 1)},
      {"two notes", scene(model::Instrument::refractor_60, -1, nan, 7)},
  };
  struct Size {
    int width, height;
  };
  // The desktop's windows: 800 x 450 (the smallest), 1024 x 600,
  // 1280 x 800, 1920 x 1080, 2560 x 1440 (a canvas of 1280 x 720).
  std::vector<Size> screens;
  for (const Size window : {Size{800, 450}, {1024, 600}, {1280, 800}, {1920, 1080}, {2560, 1440}}) {
    const ExplorerCanvasSize size = explorer_canvas_size(window.width, window.height);
    screens.push_back({size.width, size.height});
  }
  // The page's figures: a phone of 360 x 640, one of 390 x 844, a laptop
  // of 1280 x 800, a projector of 1920 x 1080.
  const Size rings[] = {{204, 204}, {222, 222}, {365, 365}, {560, 560}};
  const Size profiles[] = {{304, 192}, {332, 207}, {546, 342}, {903, 565}};
  const Size sources[] = {{516, 324}, {561, 351}, {923, 577}, {1400, 875}};
  const Size chains[] = {{258, 258}, {280, 280}, {416, 416}};

  for (const Setup& setup : setups) {
    for (const ExplorerPage page :
         {ExplorerPage::pattern, ExplorerPage::slit, ExplorerPage::two_sources}) {
      Explorer explorer;
      ExplorerPages pages;
      bool changed = false;
      while (pages.page() != page) pages.key("v", false, changed);
      setup.make(explorer, pages);
      // What one drawing wrote, checked.
      auto check = [&](const char* what, Size size, const std::function<void(Canvas&)>& draw) {
        SCOPED_TRACE(testing::Message() << setup.name << ", page " << static_cast<int>(page) << ", "
                                        << what << " " << size.width << " x " << size.height);
        Canvas canvas = canvas_for({PixelFormat::rgb, size.width, size.height});
        TextLog log;
        draw(canvas);
        for (std::size_t i = 0; i < log.drawn.size(); ++i) {
          const Rect& a = log.drawn[i].box;
          EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= size.width &&
                      a.y + a.height <= size.height)
              << "off the canvas: « " << log.drawn[i].text << " » at " << a.x << ", " << a.y;
          EXPECT_EQ(log.drawn[i].text.find("\u2026"), std::string::npos)
              << "cut: « " << log.drawn[i].text << " »";
          for (std::size_t j = 0; j < i; ++j) {
            const Rect& b = log.drawn[j].box;
            EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                         b.y < a.y + a.height)
                << "« " << log.drawn[i].text << " » covers « " << log.drawn[j].text << " »";
          }
          for (const Rect& line : log.lines)
            EXPECT_FALSE(line.x >= a.x && line.x < a.x + a.width && a.y < line.y + line.height &&
                         line.y < a.y + a.height)
                << "the mark's line at x = " << line.x << " runs through « " << log.drawn[i].text
                << " »";
        }
      };
      for (const Size size : screens)
        check("the desktop's", size, [&](Canvas& canvas) { pages.draw(canvas, explorer); });
      // The page's figures, as the page's bridge draws them.
      if (page == ExplorerPage::two_sources) {
        for (const Size size : sources)
          check("the sources'", size, [&](Canvas& canvas) {
            draw_two_sources(canvas, {0, 0, size.width, size.height}, pages.scene(),
                             pages.source_pattern());
          });
        continue;
      }
      const model::ExplorerPattern& pattern = explorer.pattern();
      const ExplorerState& shown = explorer.state();
      for (const Size size : rings)
        check("the rings'", size, [&](Canvas& canvas) {
          draw_rings(canvas, {0, 0, size.width, size.height}, pattern, shown);
        });
      for (const Size size : chains)
        check("the chain's", size, [&](Canvas& canvas) {
          draw_cursor_chain(canvas, {0, 0, size.width, size.height}, pattern, shown,
                            explorer.cache());
        });
      for (const Size size : profiles)
        check("the profiles'", size, [&](Canvas& canvas) {
          const Rect upper{0, 0, size.width, size.height / 2};
          const Rect lower{0, size.height / 2, size.width, size.height - size.height / 2};
          if (page == ExplorerPage::slit)
            draw_slit_profile(canvas, upper, pattern, pages.slit(pattern), shown);
          else
            draw_profile(canvas, upper, pattern, shown, ProfileKind::amplitude);
          draw_profile(canvas, lower, pattern, shown, ProfileKind::intensity);
        });
    }
  }
}

}  // namespace
}  // namespace display
