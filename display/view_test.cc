#include "display/view.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "display/scan.h"
#include "display/views.h"
#include "platform/memory/memory_platform.h"

namespace display {
namespace {

// Watching the run changes nothing in it, and hears column 0 ring by ring,
// then every column once plotted, then the end of the scan.
TEST(RunProgress, TheObservedRunIsTheRunAndHearsEveryStep) {
  const memory_platform::Script script;  // no key: the whole scan
  const memory_platform::RunResult plain = memory_platform::run(script, run_program);
  std::vector<RunProgress> heard;
  const memory_platform::RunResult observed = memory_platform::run(script, [&] {
    run_observed_program([&](const RunProgress& progress) { heard.push_back(progress); });
  });
  EXPECT_TRUE(observed.screen == plain.screen);
  EXPECT_EQ(observed.polls, plain.polls);
  EXPECT_EQ(observed.plotted_points, plain.plotted_points);
  EXPECT_EQ(observed.ending, plain.ending);

  const int rings = model::compute_optical_setup().ring_count;
  std::vector<RunProgress> expected = {{}};
  for (int ring = 1; ring <= rings; ++ring) expected.push_back({0, ring, false});
  for (int column = 0; column <= model::centre_x; ++column)
    expected.push_back({column, rings, false});
  expected.push_back({model::centre_x, rings, true});
  EXPECT_EQ(heard, expected);
}

// A view of its own size in full colour, following the run through the
// in-memory platform: one pixel a column, lit once the column is plotted.
class ColumnsView final : public View {
 public:
  ViewShape shape() const override { return {PixelFormat::rgb, 321, 2}; }
  bool update(const RunProgress& progress, Canvas& canvas) override {
    if (progress.column < 0) return false;
    canvas.rgb[static_cast<std::size_t>(progress.column)] = 0x00FF80;
    if (progress.over) canvas.rgb[321] = 0x0000FF;
    return true;
  }
};

TEST(View, AFullColourViewOfItsOwnSizeFollowsTheRun) {
  memory_platform::Script script;
  script.keys = {memory_platform::character_at(2075, 'a'),
                 memory_platform::character_at(2076, 'b')};  // stops in column 82
  ColumnsView view;
  const memory_platform::RunResult result = memory_platform::run(
      script, [] { run_observed_program(memory_platform::observe_progress); }, {&view});
  ASSERT_EQ(result.views.size(), 1u);
  const Canvas& canvas = result.views[0];
  ASSERT_EQ(canvas.rgb.size(), 642u);
  EXPECT_EQ(rgb_at(canvas, 82, 0), 0x00FF80u);
  EXPECT_EQ(rgb_at(canvas, 83, 0), 0u) << "a column never summed";
  EXPECT_EQ(rgb_at(canvas, 0, 1), 0x0000FFu) << "the end of the scan";
}

// A palette view's colours as the 16 colours' RGB.
TEST(View, APaletteCanvasReadsAsTheSixteenColours) {
  Canvas canvas = canvas_for({});
  EXPECT_EQ(canvas.shape.width, platform::screen_width);
  EXPECT_TRUE(canvas.rgb.empty());
  struct Row {
    int colour;
    std::uint32_t rgb;
  };
  const Row rows[] = {{0, 0x000000}, {4, 0xAA0000}, {6, 0xAA5500}, {9, 0x5555FF}, {15, 0xFFFFFF}};
  for (const Row& row : rows) {
    canvas.screen.draw_line(639, 479, 639, 479, row.colour);
    EXPECT_EQ(rgb_at(canvas, 639, 479), row.rgb) << row.colour;
  }
}

TEST(Views, EachNameFindsItsOneView) {
  const std::vector<std::string_view> names = view_names();
  ASSERT_EQ(names, (std::vector<std::string_view>{"chain", "slit"}));
  for (const std::string_view name : names) {
    View* view = find_view(name);
    ASSERT_NE(view, nullptr) << name;
    EXPECT_EQ(find_view(name), view) << "made again";
  }
  EXPECT_EQ(find_view("chaine"), nullptr);
  EXPECT_EQ(find_view(""), nullptr);
}

}  // namespace
}  // namespace display
