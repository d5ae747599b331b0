// The slit beside the disc as a view: its angle follows the scan's column
// until the user chooses one, is held to 0 to 3 lambda/a, and the view says
// at lambda/a and at 1,22 lambda/a which chain closes.
#include "display/slit_view.h"

#include <gtest/gtest.h>

#include "display/plot.h"
#include "display/slit_drawing.h"
#include "display/slit_words.h"

namespace display {
namespace {

TEST(SlitView, TheAngleFollowsTheColumnUntilChosen) {
  SlitView view;
  Canvas canvas = canvas_for(view.shape());
  struct Row {
    int column;  // of the picture
    int hundredths;
  };
  // Column 80 is the program's Airy radius, 1,21967 lambda/a; 4,88 at the
  // edge, beyond the view's 3.
  const Row rows[] = {{0, 0}, {40, 61}, {66, 101}, {80, 122}, {197, 300}, {320, 300}};
  for (const Row& row : rows) {
    EXPECT_EQ(view.hundredths_of_column(row.column), row.hundredths) << row.column;
    const RunProgress scanning{row.column, 25, false};
    view.update(scanning, canvas);
    EXPECT_EQ(view.choice(scanning).value, row.hundredths) << row.column;
  }
  const RunProgress over{320, 25, true};
  view.point_at(over, centre_x - 80, 240);  // either side of the axis
  EXPECT_EQ(view.choice(over).value, 122);
  for (const auto& [asked, held] : {std::pair{-5, 0}, {100, 100}, {301, 300}}) {
    view.choose(over, asked);
    EXPECT_EQ(view.choice(over).value, held);
    EXPECT_EQ(view.choice(over).last, 300);
  }
  // Chosen, it no longer follows the scan; it draws only when it changes.
  view.choose(over, 100);
  EXPECT_TRUE(view.update(over, canvas));
  EXPECT_FALSE(view.update(RunProgress{10, 25, false}, canvas));
  EXPECT_EQ(view.choice(over).value, 100);
}

TEST(SlitView, ItSaysWhichChainClosesAtEachDarkFringe) {
  struct Row {
    int hundredths;
    bool slit_closes, disc_closes;
    const char* remark;  // a part of the last row
  };
  const Row rows[] = {{100, true, false, "la fente se referme"},
                      {122, false, true, "disque se referme"},
                      {200, true, false, "Fente noire"},
                      {50, false, false, "Fente noire"}};
  const model::OpticalSetup setup = model::disc_setup();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hundredths);
    const model::SlitAndDisc both = model::slit_and_disc(setup, row.hundredths / 100.0);
    EXPECT_EQ(chain_closes(both.slit), row.slit_closes);
    EXPECT_EQ(chain_closes(both.disc), row.disc_closes);
    EXPECT_NE(slit_labels(both).remark.find(row.remark), std::string::npos);
    // The turns said in the singular below 2, in the plural from 2.
    const std::string said = describe_slit_and_disc(both);
    const bool plural = row.hundredths >= 200;
    EXPECT_NE(said.find(plural ? " tours, " : " tour, "), std::string::npos) << said;
    if (!plural) {
      EXPECT_EQ(said.find(" tours, "), std::string::npos) << said;
    }
  }
  // At lambda/a the disc stays open by 2 J1(pi) / pi, 18 % of the axis's.
  const SlitLabels at_one = slit_labels(model::slit_and_disc(setup, 1.0));
  EXPECT_NE(at_one.remark.find("18"), std::string::npos) << at_one.remark;
}

// The screen's font has no lambda: the view draws it in its cell.
TEST(SlitView, LambdaIsDrawnInItsCell) {
  platform::Framebuffer screen;
  screen.clear(0);
  print_with_lambda(screen, 2, 3, 7, "1 \u03bb/a");
  auto lit = [&](int column) {  // pixels of text cell (2, column) not black
    int count = 0;
    for (int y = 16; y < 32; ++y)
      for (int x = (column - 1) * 8; x < column * 8; ++x) count += screen.at(x, y) != 0;
    return count;
  };
  EXPECT_GT(lit(5), 8) << "the lambda";
  EXPECT_GT(lit(6), 0) << "the slash after it, one cell on";
  EXPECT_EQ(lit(4), 0) << "the space before it";
}

}  // namespace
}  // namespace display
