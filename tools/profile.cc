// The numbers behind the picture: the model run exactly as the program runs
// it, column by column, written as CSV, with the ideal Airy pattern of the
// 1 mm aperture beside it for comparison.
//
//   diffraction-profile              the 321 columns as CSV on standard output
//   diffraction-profile --plot OUT.png
//                                    the normalised intensity of the model
//                                    against the Airy patterns of discs of
//                                    radius 0.5 mm and 0.49 mm, drawn with
//                                    the program's own 16-colour screen
//
// CSV columns: column; distance from the axis on the observation screen (mm);
// sum_sin; sum_cos; amplitude; intensity; intensity / intensity of column 0;
// (2 J1(v) / v)^2 for the 1 mm aperture at that distance. Reals have 17
// significant digits, enough to give back the model's doubles.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/optical_setup.h"
#include "model/phasor_sum.h"
#include "platform/common/framebuffer.h"
#include "platform/memory/memory_platform.h"
#include "platform/platform.h"
#include "tools/airy.h"
#include "tools/file_writer.h"
#include "tools/png_writer.h"

namespace {

model::PhasorSum column_sum(const model::OpticalSetup& setup, std::int16_t column) {
  return model::complete_sum(setup, model::column_offset(setup, column));
}

int write_csv() {
  const model::OpticalSetup setup = model::compute_optical_setup();
  const double centre_intensity = column_sum(setup, 0).intensity;
  std::printf("column,distance_mm,sum_sin,sum_cos,amplitude,intensity,"
              "intensity_normalised,airy_1mm\n");
  for (std::int16_t column = 0; column <= model::centre_x; ++column) {
    const double distance = model::column_offset(setup, column);
    const model::PhasorSum sum = column_sum(setup, column);
    std::printf("%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n", column, distance, sum.sum_sin,
                sum.sum_cos, sum.amplitude, sum.intensity, sum.intensity / centre_intensity,
                tools::airy_intensity(setup, setup.aperture_diameter / 2, distance));
  }
  return tools::finish_standard_output() ? 0 : tools::write_failed;
}

// The plot: columns 0 to 320 across x 0 to 639, the normalised intensity
// magnified 20 times (the secondary rings are faint) from row 450 upwards.
int write_plot(const std::string& out) {
  const model::OpticalSetup setup = model::compute_optical_setup();
  const double centre_intensity = column_sum(setup, 0).intensity;
  platform::Framebuffer screen;
  constexpr int baseline = 450, top = 60;
  constexpr double magnification = 20.0;
  auto row_of = [](double normalised) {
    return static_cast<int>(std::lround(baseline - normalised * magnification * (baseline - top)));
  };
  auto x_of = [](double column) { return static_cast<int>(std::lround(column * 639.0 / 320.0)); };
  screen.draw_line(0, baseline, 639, baseline, 8);
  // Every 40 columns a tick, and the Airy radius (column 80) in full height.
  for (int column = 0; column <= 320; column += 40)
    screen.draw_line(x_of(column), baseline, x_of(column), column == 80 ? top : baseline + 6, 8);
  // The two ideal curves, finely sampled, then the model's 321 points.
  for (int step = 0; step <= 3200; ++step) {
    const double column = step / 10.0;
    const double distance = column / model::centre_x * setup.half_width;
    screen.plot_point(static_cast<float>(column * 639.0 / 320.0),
                      static_cast<float>(row_of(tools::airy_intensity(setup, 0.5, distance))), 12);
    screen.plot_point(static_cast<float>(column * 639.0 / 320.0),
                      static_cast<float>(row_of(tools::airy_intensity(setup, 0.49, distance))), 10);
  }
  for (std::int16_t column = 0; column <= model::centre_x; ++column) {
    const int x = x_of(column), y = row_of(column_sum(setup, column).intensity / centre_intensity);
    screen.draw_line(x - 1, y, x + 1, y, 15);
    screen.draw_line(x, y - 1, x, y + 1, 15);
  }
  screen.set_text_colour(15);
  screen.move_text_cursor(1, 2);
  screen.print_line("+ le mod\xc3\xa8le (943 \xc3\xa9" "chantillons), intensit\xc3\xa9 / intensit\xc3\xa9 sur l'axe, \xc3\x97 20");
  screen.set_text_colour(12);
  screen.move_text_cursor(2, 2);
  screen.print_line("- Airy, ouverture de rayon 0,50 mm (l'ouverture r\xc3\xa9" "elle)");
  screen.set_text_colour(10);
  screen.move_text_cursor(3, 2);
  screen.print_line("- Airy, rayon 0,49 mm (ce que les 943 \xc3\xa9" "chantillons reproduisent)");
  screen.set_text_colour(7);
  for (int column = 0; column < 320; column += 40) {
    screen.move_text_cursor(29, x_of(column) / platform::cell_width + 1);
    screen.print_line(std::to_string(column));
  }
  screen.move_text_cursor(5, x_of(80) / platform::cell_width + 2);
  screen.print_line("rayon d'Airy : colonne 80, 67,08 mm");
  screen.move_text_cursor(6, x_of(80) / platform::cell_width + 2);
  screen.print_line("(le pic central sort du cadre)");
  screen.move_text_cursor(30, 1);
  screen.print_line("colonne de l'\xc3\xa9" "cran (1 colonne = 0,8385 mm), de l'axe au bord");
  return write_png(out, screen) ? 0 : tools::write_failed;
}

}  // namespace

int main(int argc, char** argv) {
  tools::set_program_name("diffraction-profile");
  const bool plot = argc == 3 && std::strcmp(argv[1], "--plot") == 0;
  if (argc != 1 && !plot) {
    tools::complain("arguments incorrects. Utilisation\u00a0: diffraction-profile [--plot SORTIE.png]");
    return 2;
  }
  // On the in-memory platform, so that an arithmetic fault is reported as
  // the program reports it.
  int status = 0;
  const auto result = memory_platform::run({}, [&] {
    status = plot ? write_plot(argv[2]) : write_csv();
    platform::end_program();
  });
  if (result.ending == memory_platform::Ending::fatal_error) {
    std::fputs(result.report.c_str(), stderr);
    return result.exit_status;
  }
  return status;
}
