// diffraction-profil: the numbers behind the picture, for a spreadsheet or a
// program, and their plot against the Airy pattern. The model is run as the
// program runs it, column by column (display/profile_table.h).
//
//   diffraction-profil                 CSV on standard output (commas, decimal
//                                      points, 17 digits: the model's doubles)
//   diffraction-profil --tableur       the same for a French spreadsheet
//                                      (semicolons, decimal commas, 6 digits)
//   diffraction-profil --figure OUT.png
//                                      the normalised intensity against the
//                                      Airy patterns of discs of radius 0.5 and
//                                      0.49 mm, on the program's own screen
//   --pas MM, --milieu                 another sampling of the aperture
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/profile_table.h"
#include "model/airy.h"
#include "model/optical_setup.h"
#include "platform/common/framebuffer.h"
#include "platform/memory/memory_platform.h"
#include "platform/platform.h"
#include "platform/words.h"
#include "tools/file_writer.h"
#include "tools/png_writer.h"

namespace {

// The plot: columns 0 to 320 across x 0 to 639, the normalised intensity
// magnified 20 times (the secondary rings are faint) from row 430 upwards.
int write_plot(const std::string& out, const model::OpticalSetup& setup,
               const std::vector<display::ProfileRow>& rows) {
  platform::Framebuffer screen;
  constexpr int baseline = 430, top = 60;
  constexpr double magnification = 20.0;
  auto row_of = [](double normalised) {
    return static_cast<int>(std::lround(baseline - normalised * magnification * (baseline - top)));
  };
  auto x_of = [](double column) { return static_cast<int>(std::lround(column * 639.0 / 320.0)); };
  const model::OpticalSetup program = model::compute_optical_setup();
  const platform::Words::Profile& said = platform::words.profile;
  // The axes: the zero of the intensity, and its graduations, 1 % to 4 % of
  // the centre's intensity (multiplied by 20, as the curves).
  screen.draw_line(0, baseline, 639, baseline, 8);
  screen.set_text_colour(7);
  for (int percent = 1; percent <= 4; ++percent) {
    const int y = row_of(percent / 100.0);
    for (int x = 0; x < 640; x += 8) screen.draw_line(x, y, x + 1, y, 8);
    screen.move_text_cursor(y / platform::cell_height + 1, 1);
    screen.print_line(platform::fill(said.percent, std::to_string(percent)));
  }
  // Every 40 columns a tick, labelled in columns and in mm; the Airy radius
  // (column 80) in full height.
  for (int column = 0; column <= 320; column += 40) {
    screen.draw_line(x_of(column), baseline, x_of(column), column == 80 ? top : baseline + 6, 8);
    if (column == 320) continue;
    const int cell = x_of(column) / platform::cell_width + 1;
    screen.move_text_cursor(28, cell);
    screen.print_line(std::to_string(column));
    char mm[16];
    std::snprintf(mm, sizeof mm, "%.1f",
                  model::column_offset(program, static_cast<std::int16_t>(column)));
    std::string text = mm;
    for (char& c : text)
      if (c == '.') c = ',';
    screen.move_text_cursor(29, cell);
    screen.print_line(text);
  }
  // The two ideal curves, finely sampled: the real aperture dashed in light
  // red, the 0.49 mm disc in light cyan (told apart by their lines as well
  // as their colours), then the model's 321 points as white crosses.
  for (int step = 0; step <= 3200; ++step) {
    const double column = step / 10.0;
    const double distance = column / model::centre_x * program.half_width;
    const auto x = static_cast<float>(column * 639.0 / 320.0);
    if ((step / 30) % 2 == 0)
      screen.plot_point(x, static_cast<float>(row_of(model::airy_intensity(setup, 0.5, distance))),
                        12);
    screen.plot_point(x, static_cast<float>(row_of(model::airy_intensity(setup, 0.49, distance))),
                      11);
  }
  for (const display::ProfileRow& row : rows) {
    const int x = x_of(row.column), y = row_of(row.normalised);
    screen.draw_line(x - 1, y, x + 1, y, 15);
    screen.draw_line(x, y - 1, x, y + 1, 15);
  }
  screen.set_text_colour(15);
  screen.move_text_cursor(1, 2);
  screen.print_line(
      platform::fill(said.model_legend, std::to_string(setup.samples.sample_x.size())));
  screen.set_text_colour(12);
  screen.move_text_cursor(2, 2);
  screen.print_line(said.airy_legend);
  screen.set_text_colour(11);
  screen.move_text_cursor(3, 2);
  screen.print_line(said.inner_airy_legend);
  screen.set_text_colour(7);
  screen.move_text_cursor(5, x_of(80) / platform::cell_width + 2);
  screen.print_line(said.airy_radius);
  screen.move_text_cursor(6, x_of(80) / platform::cell_width + 2);
  screen.print_line(said.peak_cut);
  screen.move_text_cursor(30, 1);
  screen.print_line(said.axis);
  return write_png(out, screen) ? 0 : tools::write_failed;
}

// A step in mm, with a decimal comma or point: 0,01 or 0.01.
bool parse_step(const char* text, double& step) {
  std::string value = text;
  for (char& c : value)
    if (c == ',') c = '.';
  char* end = nullptr;
  errno = 0;
  step = std::strtod(value.c_str(), &end);
  return end != value.c_str() && *end == '\0' && errno == 0 && step >= 0.001 && step <= 0.1;
}

int usage() {
  tools::complain(platform::words.profile.wrong_argument);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  tools::set_program_name("diffraction-profil");
  bool spreadsheet = false;
  std::string plot;
  display::Sampling sampling;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      errno = 0;
      std::fputs(platform::words.profile.help, stdout);
      return tools::finish_standard_output() ? 0 : tools::write_failed;
    }
    if (option == "--tableur") {
      spreadsheet = true;
    } else if (option == "--figure" && i + 1 < argc) {
      plot = argv[++i];
    } else if (option == "--pas" && i + 1 < argc) {
      if (!parse_step(argv[++i], sampling.step)) return usage();
    } else if (option == "--milieu") {
      sampling.ring_middles = true;
    } else {
      return usage();
    }
  }
  if (spreadsheet && !plot.empty()) return usage();
  // On the in-memory platform, so that an arithmetic fault is reported as
  // the program reports it.
  int status = 0;
  const auto result = memory_platform::run({}, [&] {
    const model::OpticalSetup setup = display::sampled_setup(sampling);
    const std::vector<display::ProfileRow> rows = display::profile_rows(setup);
    if (!plot.empty()) {
      status = write_plot(plot, setup, rows);
    } else {
      const std::string text =
          spreadsheet ? "\xef\xbb\xbf" + display::spreadsheet_csv(rows) : display::plain_csv(rows);
      errno = 0;
      std::fputs(text.c_str(), stdout);
      status = tools::finish_standard_output() ? 0 : tools::write_failed;
    }
    platform::end_program();
  });
  if (result.ending == memory_platform::Ending::fatal_error) {
    std::fputs(result.report.c_str(), stderr);
    return result.exit_status;
  }
  return status;
}
