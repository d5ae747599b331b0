#include "display/chain_view.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "display/scan.h"
#include "platform/memory/memory_platform.h"
#include "tools/png_writer.h"

namespace display {
namespace {

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The guide's figures of the chain are the view as drawn, byte for byte.
TEST(ChainView, TheGuidesFiguresAreTheViewsOwn) {
  const model::OpticalSetup setup = model::compute_optical_setup();
  struct Row {
    int column;
    ChainOrder order;
    const char* name;
  };
  const Row rows[] = {
      {0, ChainOrder::by_phase, "phaseurs-colonne-0.png"},
      {40, ChainOrder::by_phase, "phaseurs-colonne-40.png"},
      {82, ChainOrder::by_phase, "phaseurs-colonne-82.png"},
      {109, ChainOrder::by_phase, "phaseurs-colonne-109.png"},
      {82, ChainOrder::by_visit, "phaseurs-colonne-82-calcul.png"},
  };
  for (const auto& [column, order, file] : rows) {
    SCOPED_TRACE(file);
    platform::Framebuffer view;
    draw_chain(view, setup, column, setup.ring_count, order);
    const auto out = std::filesystem::temp_directory_path() /
                     ("diffraction-chain-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(write_png(out.string(), view));
    const std::string written = contents(out);
    std::filesystem::remove(out);
    const std::string name = std::string("docs/guide/") + file;
    const std::string expected = contents(std::filesystem::path(DIFFRACTION_SOURCE_DIR) / name);
    ASSERT_FALSE(expected.empty()) << name;
    EXPECT_TRUE(written == expected)
        << name << " is not the view: rewrite it with "
        << "build/diffraction-snapshot --phaseurs " << column << " " << name
        << (order == ChainOrder::by_visit ? " --ordre-calcul" : "");
  }
}

// Straight on the axis, closed at the first dark ring, open at the first
// bright ring; the resultant is the plotted amplitude at the chain's scale.
TEST(ChainView, TheChainClosesAtTheFirstDarkRing) {
  const model::OpticalSetup setup = model::compute_optical_setup();
  struct Row {
    int column;
    double least_gap, most_gap;  // view pixels from the start to the end
  };
  const Row rows[] = {{0, 590, 610}, {40, 300, 400}, {82, 0, 6}, {109, 150, 300}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.column);
    const ChainLayout layout = layout_chain(setup, row.column, setup.ring_count);
    ASSERT_EQ(layout.x.size(), 944u);
    const double gap =
        std::hypot(layout.x.back() - layout.x.front(), layout.y.back() - layout.y.front());
    EXPECT_GE(gap, row.least_gap);
    EXPECT_LE(gap, row.most_gap);
    const model::PhasorSum sum = model::complete_sum(
        setup, model::column_offset(setup, static_cast<std::int16_t>(row.column)));
    EXPECT_NEAR(gap / layout.scale, sum.amplitude, 1e-6);
  }
}

TEST(ChainView, InWordsForScreenReaders) {
  const model::OpticalSetup setup = model::compute_optical_setup();
  struct Row {
    int column;
    const char* text;
  };
  const Row rows[] = {
      {0,
       "Colonne 0, 0,0\u00a0mm\u00a0: la cha\u00eene est presque droite, amplitude 943,0 sur 943"},
      {40,
       "Colonne 40, 33,5\u00a0mm\u00a0: la cha\u00eene se courbe en arc, amplitude 584,8 sur 943"},
      {82,
       "Colonne 82, 68,8\u00a0mm\u00a0: la cha\u00eene se referme presque, sur 1,2 tour, "
       "amplitude 3,0 sur 943"},
      {109,
       "Colonne 109, 91,4\u00a0mm\u00a0: la cha\u00eene s'enroule sur 1,6 tour, amplitude "
       "124,4 sur 943"},
      {149,
       "Colonne 149, 124,9\u00a0mm\u00a0: la cha\u00eene se referme presque, sur 2,2 tours, "
       "amplitude 1,6 sur 943"},
  };
  for (const Row& row : rows) EXPECT_EQ(describe_chain(setup, row.column, 25), row.text);
}

// The chain's place while its column is summed: the circles counted in the
// singular for one, in the plural from two.
TEST(ChainView, CountsTheCirclesSummed) {
  EXPECT_EQ(chain_place(0, 0.0, 1, 25), "Colonne 0\u00a0: 0,00\u00a0mm de l'axe, 1 cercle sur 25");
  EXPECT_EQ(chain_place(3, 2.5, 2, 25), "Colonne 3\u00a0: 2,50\u00a0mm de l'axe, 2 cercles sur 25");
  EXPECT_EQ(chain_place(3, 2.5, 25, 25), "Colonne 3\u00a0: 2,50\u00a0mm de l'axe");
}

// During the scan the view shows the column last summed (column 0 ring by
// ring); after a stop, any column summed, chosen by pointing either side of
// the axis or by number, and never one beyond; before the scan's end,
// neither.
TEST(ChainView, FollowsTheScanThenThePointing) {
  struct Row {
    long key_at;  // the poll that stops the scan
    int column, rings;
  };
  const Row rows[] = {{5, 0, 5}, {2075, 82, 25}, {2060, 82, 10}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key_at);
    memory_platform::Script script;
    script.keys = {memory_platform::character_at(row.key_at, 'a'),
                   memory_platform::character_at(row.key_at + 1, 'b')};
    ChainView chain;
    const memory_platform::RunResult result = memory_platform::run(
        script, [] { run_observed_program(memory_platform::observe_progress); }, {&chain});
    const RunProgress& progress = result.progress;
    EXPECT_EQ(progress, (RunProgress{row.column, row.rings, true}));
    ASSERT_EQ(result.views.size(), 1u);
    Canvas canvas = result.views[0];
    EXPECT_FALSE(chain.update(progress, canvas)) << "drawn again with nothing changed";
    platform::Framebuffer drawn;
    draw_chain(drawn, model::compute_optical_setup(), row.column, row.rings);
    EXPECT_TRUE(canvas.screen == drawn);

    RunProgress scanning = progress;
    scanning.over = false;
    EXPECT_FALSE(chain.takes_pointing(scanning));
    chain.point_at(scanning, model::centre_x - 3, 100);
    chain.choose(scanning, 0);
    EXPECT_EQ(chain.choice(scanning).value, row.column) << "chosen during the scan";
    EXPECT_FALSE(chain.choice(scanning).open);

    ASSERT_TRUE(chain.takes_pointing(progress));
    EXPECT_TRUE(chain.choice(progress).open);
    EXPECT_EQ(chain.choice(progress).last, row.column);
    chain.point_at(progress, model::centre_x - 3, 100);
    EXPECT_EQ(chain.choice(progress).value, std::min(3, row.column));
    chain.point_at(progress, model::centre_x + 200, 400);
    EXPECT_EQ(chain.choice(progress).value, row.column);
    // A column summed whole, or the one cut short, as far as it went.
    const model::OpticalSetup setup = model::compute_optical_setup();
    const int chosen = std::min(1, row.column);
    const int rings = chosen == row.column ? row.rings : setup.ring_count;
    chain.choose(progress, 1);
    EXPECT_EQ(chain.choice(progress).value, chosen);
    EXPECT_EQ(chain.description(progress), describe_chain(setup, chosen, rings));
    EXPECT_EQ(chain.update(progress, canvas), chosen != row.column);
    draw_chain(drawn, setup, chosen, rings);
    EXPECT_TRUE(canvas.screen == drawn);
  }
}

}  // namespace
}  // namespace display
