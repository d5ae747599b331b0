// The program: the whole run, on the platform it is linked with. The
// numbers behind the picture (the same files as the desktop's
// diffraction-profil) are made when the page first asks for them, so that
// the run starts without waiting for them.
#include <emscripten.h>

#include <optional>
#include <string>
#include <vector>

#include "display/profile_table.h"
#include "display/scan.h"
#include "platform/web/web_platform.h"

// The data file `which` (0: plain CSV, 1: for a spreadsheet) as UTF-8,
// valid until the program ends.
extern "C" EMSCRIPTEN_KEEPALIVE const char* diffraction_data(int which) {
  static std::optional<std::vector<display::ProfileRow>> rows;
  static std::string files[2];
  if (!rows) rows = display::profile_rows(display::sampled_setup({}));
  std::string& file = files[which == 0 ? 0 : 1];
  if (file.empty()) file = which == 0 ? display::plain_csv(*rows) : display::spreadsheet_csv(*rows);
  return file.c_str();
}

int main() { display::run_observed_program(web_platform::observe); }
