// The explorer's display: the light's colours against the CIE's
// chromaticities, the controls' rules, and pointing at the views.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "display/explorer.h"
#include "display/explorer_colour.h"
#include "display/explorer_pages.h"
#include "display/explorer_plot.h"
#include "display/explorer_state.h"
#include "display/explorer_views.h"
#include "platform/words.h"

namespace display {
namespace {

// Linear sRGB back to XYZ by the standard's forward matrix (IEC 61966-2-1),
// not the inverse the code uses.
Xyz xyz_of(const LinearRgb& c) {
  return {0.4124 * c.red + 0.3576 * c.green + 0.1805 * c.blue,
          0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue,
          0.0193 * c.red + 0.1192 * c.green + 0.9505 * c.blue};
}

// Spectral light lies outside the sRGB gamut: its colour is the gamut's
// edge (one component 0, the largest 1) on the straight line, in the
// chromaticity diagram, from the D65 white to the spectrum locus, whose
// points are the CIE's (CIE 15:2004, chromaticity of the 1931 observer).
TEST(ExplorerColour, SpectralColoursLieBetweenWhiteAndTheLocus) {
  struct Row {
    double nm, x, y;
  };
  const Row locus[] = {{405, 0.1730, 0.0048}, {450, 0.1566, 0.0177}, {500, 0.0082, 0.5384},
                       {530, 0.1547, 0.8059}, {550, 0.3016, 0.6923}, {600, 0.6270, 0.3725},
                       {650, 0.7260, 0.2740}};
  const double white_x = 0.3127, white_y = 0.3290;
  for (const Row& row : locus) {
    const LinearRgb c = light_colour(row.nm);
    EXPECT_NEAR(std::min({c.red, c.green, c.blue}), 0, 1e-12) << row.nm;
    EXPECT_DOUBLE_EQ(std::max({c.red, c.green, c.blue}), 1) << row.nm;
    const Xyz xyz = xyz_of(c);
    const double sum = xyz.x + xyz.y + xyz.z;
    const double x = xyz.x / sum - white_x, y = xyz.y / sum - white_y;
    const double lx = row.x - white_x, ly = row.y - white_y;
    const double length = std::hypot(lx, ly);
    // On the line (the distance from it), on the locus's side of white, and
    // not beyond the locus.
    EXPECT_NEAR((x * ly - y * lx) / length, 0, 1e-3) << row.nm;
    EXPECT_GT(x * lx + y * ly, 0) << row.nm;
    EXPECT_LT(std::hypot(x, y), length) << row.nm;
  }
  // Desaturating keeps the luminance.
  const LinearRgb spectral = linear_srgb(colour_matching(520));
  EXPECT_NEAR(xyz_of(into_gamut(spectral)).y, xyz_of(spectral).y, 1e-4);
  EXPECT_STREQ(colour_name(633), "rouge");
  EXPECT_STREQ(colour_name(532), "vert");
  EXPECT_STREQ(colour_name(405), "violet");
}

// The image's levels: linear in proportion, four decades for the
// logarithm, the cube root for the eye; saturated above 1.
TEST(ExplorerColour, DisplaysAndExposure) {
  ExplorerState state;
  state.setup.wavelength_nm = 633;  // light_colour: red 1, green 0
  struct Row {
    DisplayMode display;
    int exposure_step;
    double intensity, red;
  };
  const Row rows[] = {
      {DisplayMode::linear, 0, 0.25, 0.25},     {DisplayMode::linear, 2, 0.25, 1},
      {DisplayMode::linear, 3, 0.25, 1},        {DisplayMode::eye, 0, 0.125, 0.5},
      {DisplayMode::logarithmic, 0, 0.01, 0.5}, {DisplayMode::logarithmic, 0, 1e-5, 0}};
  for (const Row& row : rows) {
    state.display = row.display;
    state.exposure_step = row.exposure_step;
    const std::uint32_t expected = to_rgb8({row.red, 0, 0});
    EXPECT_EQ(ring_colour(row.intensity, 1, state) >> 16, expected >> 16) << row.intensity;
  }
}

TEST(ExplorerState, EachActionFollowsItsRule) {
  using A = ExplorerAction;
  using C = ExplorerControl;
  struct Row {
    C selected;
    A action;
    double wavelength, diameter, distance, half_width;
    int exposure_step, cursor;
  };
  // From the default set-up each time: 550 nm, 1 mm, 100 m, +-300 mm.
  const Row rows[] = {
      {C::wavelength, A::increase, 555, 1, 100, 300, 0, 0},
      {C::wavelength, A::decrease_much, 500, 1, 100, 300, 0, 0},
      {C::wavelength, A::next_preset, 633, 1, 100, 300, 0, 0},
      {C::diameter, A::increase, 550, 1.2, 100, 300, 0, 0},
      {C::diameter, A::decrease_much, 550, 0.5, 100, 300, 0, 0},
      {C::distance, A::increase, 550, 1, 100, 300, 0, 0},
      {C::distance, A::decrease, 550, 1, 80, 300, 0, 0},
      {C::scale, A::increase, 550, 1, 100, 500, 0, 0},
      {C::scale, A::decrease_much, 550, 1, 100, 50, 0, 0},
      {C::exposure, A::increase_much, 550, 1, 100, 300, 3, 0},
      {C::exposure, A::decrease, 550, 1, 100, 300, 0, 0},
      {C::cursor, A::increase_much, 550, 1, 100, 300, 0, 10},
      {C::cursor, A::decrease, 550, 1, 100, 300, 0, -1},
  };
  for (const Row& row : rows) {
    ExplorerState state;
    state.selected = row.selected;
    state.apply(row.action);
    EXPECT_EQ(state.setup, (model::ExplorerSetup{row.wavelength, row.diameter, row.distance}))
        << static_cast<int>(row.action) << " on " << static_cast<int>(row.selected);
    EXPECT_EQ(state.half_width_mm, row.half_width);
    EXPECT_EQ(state.exposure_step, row.exposure_step);
    EXPECT_EQ(state.cursor, row.cursor);
  }
}

TEST(ExplorerState, LimitsPresetsFitAndReset) {
  ExplorerState state;
  state.selected = ExplorerControl::wavelength;
  for (int i = 0; i < 20; ++i) state.apply(ExplorerAction::increase_much);
  EXPECT_EQ(state.setup.wavelength_nm, 780);
  EXPECT_EQ(state.notes.size(), 1u);  // the last step was held at the end
  state.apply(ExplorerAction::next_preset);
  EXPECT_EQ(state.setup.wavelength_nm, 405);
  state.selected = ExplorerControl::diameter;
  for (int i = 0; i < 3; ++i) state.apply(ExplorerAction::decrease_much);
  EXPECT_EQ(state.setup.diameter_mm, 0.12);
  // Ajuster: four Airy radii, 4 x 1.22 x 405 nm x 100 m / 0.12 mm = 1646 mm.
  EXPECT_TRUE(state.apply(ExplorerAction::fit_scale));
  EXPECT_EQ(state.half_width_mm, 2000);
  state.selected = ExplorerControl::cursor;
  for (int i = 0; i < 30; ++i) state.apply(ExplorerAction::increase_much);
  EXPECT_EQ(state.cursor, model::default_points - 1);
  state.apply(ExplorerAction::next_control);
  EXPECT_EQ(state.selected, ExplorerControl::wavelength);
  EXPECT_TRUE(state.apply(ExplorerAction::reset));
  EXPECT_EQ(state.setup, model::ExplorerSetup{});
  EXPECT_EQ(state.half_width_mm, 300);
  EXPECT_EQ(state.cursor, 0);
  EXPECT_FALSE(state.set_text(model::SetupQuantity::distance, "cent"));
  EXPECT_EQ(state.notes.size(), 1u);
}

// The scale and the view from the page's address, by the core's rule: the
// nearest of the ladder's scales, its ends with a note beyond them, the
// scale kept with a note for text that is no number; an unknown view is
// the explorer's own, with a note.
TEST(ExplorerState, TheAddressScaleAndViewAreBroughtIntoRange) {
  struct Row {
    const char* text;
    double half_width;
    bool noted;
  };
  const Row rows[] = {{"20", 20, false},    {"180", 200, false}, {" 2,6 ", 3, false},
                      {"1e6", 10000, true}, {"-2", 0.01, true},  {"1e999", 10000, true},
                      {"large", 300, true}, {"", 300, true},     {"0x10", 300, true}};
  for (const Row& row : rows) {
    ExplorerState state;
    state.set_scale_text(row.text);
    EXPECT_EQ(state.half_width_mm, row.half_width) << row.text;
    EXPECT_EQ(state.notes.size(), row.noted ? 1u : 0u) << row.text;
    if (row.noted) {
      EXPECT_EQ(state.notes[0].rfind("\u00c9chelle\u00a0: ", 0), 0u) << state.notes[0];
    }
  }
  ExplorerPages pages;
  EXPECT_EQ(pages.choose_page_named("sources"), "");
  EXPECT_EQ(pages.page(), ExplorerPage::two_sources);
  EXPECT_EQ(pages.choose_page_named("fente"), "");
  EXPECT_EQ(pages.page(), ExplorerPage::slit);
  const std::string note = pages.choose_page_named("lune");
  EXPECT_EQ(pages.page(), ExplorerPage::pattern);
  EXPECT_EQ(note.rfind("Vue\u00a0: " + platform::fill(platform::words.quotation, "lune"), 0), 0u)
      << note;
}

// Pointing on either profile or on the image puts the cursor at the point
// under the pointer, and the read-out and the views follow it.
TEST(Explorer, PointingMovesTheCursorAndTheReadout) {
  Explorer explorer;
  const ExplorerLayout layout = explorer_layout(1280, 800);
  const Rect box{layout.amplitude.x + letter_width, 0, layout.amplitude.width - 2 * letter_width,
                 0};
  const int row = layout.amplitude.y + layout.amplitude.height / 2;
  ASSERT_TRUE(explorer.point_at_pixel(layout, box.x + box.width - 1, row));
  EXPECT_EQ(explorer.state().cursor, model::default_points - 1);
  ASSERT_TRUE(explorer.point_at_pixel(layout, box.x, row + layout.amplitude.height));
  EXPECT_EQ(explorer.state().cursor, -(model::default_points - 1));
  const Rect rings = explorer_plot::rings_square(layout.rings);
  ASSERT_TRUE(
      explorer.point_at_pixel(layout, rings.x + rings.width - 1, rings.y + (rings.width - 1) / 2));
  EXPECT_EQ(explorer.state().cursor, model::default_points - 1);
  ASSERT_TRUE(explorer.point_at_pixel(layout, box.x + (box.width - 1) / 2, row));
  EXPECT_EQ(explorer.state().cursor, 0);
  EXPECT_FALSE(explorer.point_at_pixel(layout, 0, 0));
  EXPECT_EQ(readout_text(explorer.pattern(), explorer.state()),
            "0\u00a0mm, 0\u00a0mrad\u00a0: intensit\u00e9 1, amplitude 1");
  // On the list of controls: a row's « + » chooses it and steps it up, the
  // row under the list resets.
  const Rect& list = layout.controls;
  const int diameter_row = list.y + letter_height + letter_height / 2;
  ASSERT_TRUE(explorer.point_at_pixel(layout, list.x + list.width - 2, diameter_row));
  EXPECT_EQ(explorer.state().selected, ExplorerControl::diameter);
  EXPECT_EQ(explorer.pattern().request.setup.diameter_mm, 1.2);
  EXPECT_FALSE(explorer.point_at_pixel(layout, list.x + list.width - 2, diameter_row, true));
  ASSERT_TRUE(
      explorer.point_at_pixel(layout, list.x + list.width - control_buttons_width, diameter_row));
  EXPECT_EQ(explorer.state().setup.diameter_mm, 1);
  ASSERT_TRUE(
      explorer.point_at_pixel(layout, list.x + 40, list.y + control_count * letter_height + 2));
  EXPECT_EQ(explorer.state().setup, model::ExplorerSetup{});
  // A set-up change computes the pattern again.
  explorer.act(ExplorerAction::next_preset);
  EXPECT_EQ(explorer.pattern().request.setup.wavelength_nm, 633);
  Canvas canvas = canvas_for({PixelFormat::rgb, 960, 600});
  explorer.draw(canvas);
  EXPECT_NE(std::count(canvas.rgb.begin(), canvas.rgb.end(), 0u),
            static_cast<long>(canvas.rgb.size()));
}

}  // namespace
}  // namespace display
