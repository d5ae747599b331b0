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
//                                      Airy patterns of the real aperture and
//                                      of the disc the points stand for
//                                      (tools/profile_plot.h)
//   --pas MM, --milieu                 another sampling of the aperture
//   --longueur-onde NM, --diametre MM, --distance M
//                                      another set-up, each value brought
//                                      into range (model/explorer_setup.h)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/profile_table.h"
#include "model/explorer_setup.h"
#include "platform/common/utf8.h"
#include "platform/platform.h"
#include "platform/words.h"
#include "tools/file_writer.h"
#include "tools/profile_plot.h"
#include "tools/tool_main.h"

namespace {

// The steps --pas allows, in mm.
constexpr double finest_step = 0.001, coarsest_step = 0.1;

// A step in mm, with a decimal comma or point: 0,01 or 0.01.
bool parse_step(const char* text, double& step) {
  std::string value = text;
  for (char& c : value)
    if (c == ',') c = '.';
  char* end = nullptr;
  errno = 0;
  step = std::strtod(value.c_str(), &end);
  return end != value.c_str() && *end == '\0' && errno == 0 && step >= finest_step &&
         step <= coarsest_step;
}

// The set-up's quantity an option sets, if it is one of theirs.
bool setup_option(const std::string& option, model::SetupQuantity& quantity) {
  if (option == "--longueur-onde") {
    quantity = model::SetupQuantity::wavelength;
  } else if (option == "--diametre") {
    quantity = model::SetupQuantity::diameter;
  } else if (option == "--distance") {
    quantity = model::SetupQuantity::distance;
  } else {
    return false;
  }
  return true;
}

double& field_of(model::ExplorerSetup& setup, model::SetupQuantity quantity) {
  switch (quantity) {
    case model::SetupQuantity::wavelength: return setup.wavelength_nm;
    case model::SetupQuantity::diameter: return setup.diameter_mm;
    case model::SetupQuantity::distance: break;
  }
  return setup.distance_m;
}

// Says what is wrong with the arguments, and where to learn more.
int refuse(const std::string& why) {
  tools::complain(why + "\n" + platform::words.profile.see_help);
  return 2;
}

int profile_main(int argc, char** argv) {
  const platform::Words::Profile& said = platform::words.profile;
  bool spreadsheet = false;
  std::string plot;
  display::Sampling sampling;
  model::ExplorerSetup chosen;
  bool setup_given = false;
  // Said once the arguments are all read, and only if they are all right.
  std::vector<std::string> notes;
  for (int i = 1; i < argc; ++i) {
    model::SetupQuantity quantity{};
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      errno = 0;
      std::fputs(said.help, stdout);
      return tools::finish_standard_output() ? 0 : tools::write_failed;
    }
    if (option == "--tableur") {
      spreadsheet = true;
    } else if (option == "--milieu") {
      sampling.ring_middles = true;
    } else if (option != "--figure" && option != "--pas" && !setup_option(option, quantity)) {
      return refuse(platform::fill(said.unknown_argument, platform::in_quotes(option)));
    } else if (i + 1 == argc) {
      return refuse(platform::fill(said.missing_value, platform::in_quotes(option)));
    } else if (const std::string value = argv[++i]; setup_option(option, quantity)) {
      const model::SettledValue settled = model::settle_text(quantity, value);
      if (!settled.number) {
        const model::QuantityRange range = model::range_of(quantity);
        return refuse(platform::fill(said.wrong_setup_value, platform::in_quotes(value), option,
                                     platform::fill(platform::words.explorer.interval,
                                                    model::with_unit(quantity, range.lowest),
                                                    model::with_unit(quantity, range.highest))));
      }
      if (!settled.note.empty()) notes.push_back(settled.note);
      field_of(chosen, quantity) = settled.value;
      setup_given = true;
    } else if (option == "--pas") {
      if (!parse_step(value.c_str(), sampling.step))
        return refuse(platform::fill(said.wrong_step, platform::in_quotes(value)));
    } else if (value.empty() || value == "-") {
      return refuse(platform::fill(said.wrong_figure_name, platform::in_quotes(value)));
    } else {
      plot = value;
    }
  }
  if (spreadsheet && !plot.empty()) return refuse(said.table_or_figure);
  if (setup_given && !plot.empty()) return refuse(said.figure_with_setup);
  for (const std::string& note : notes) tools::complain(note);
  // On the in-memory platform, so that an arithmetic fault is reported as
  // the program reports it.
  int status = 0;
  const auto result = tools::run_held({}, [&] {
    const model::OpticalSetup setup = display::sampled_setup(sampling, chosen);
    const std::vector<display::ProfileRow> rows = display::profile_rows(setup);
    if (!plot.empty()) {
      status = tools::write_plot(plot, sampling, setup, rows);
    } else {
      const std::string text =
          spreadsheet ? "\xef\xbb\xbf" + display::spreadsheet_csv(rows) : display::plain_csv(rows);
      errno = 0;
      std::fputs(text.c_str(), stdout);
      status = tools::finish_standard_output() ? 0 : tools::write_failed;
    }
    platform::end_program();
  });
  if (result->ending == memory_platform::Ending::fatal_error) {
    std::fputs(result->report.c_str(), stderr);
    return result->exit_status;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  return tools::run_tool("diffraction-profil", argc, argv, profile_main);
}
