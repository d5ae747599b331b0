// The program: the whole run, on the platform it is linked with; before it,
// the page is handed the numbers behind the picture, to offer them for
// download (the same files as the desktop's diffraction-profil).
#include <emscripten.h>

#include <string>

#include "display/scan.h"
#include "tools/profile_table.h"

namespace {

EM_JS(void, web_offer_data, (const char* plain, const char* spreadsheet), {
  Module.diffraction.offerData(UTF8ToString(plain), UTF8ToString(spreadsheet));
});

}  // namespace

int main() {
  const auto rows = tools::profile_rows(tools::sampled_setup({}));
  web_offer_data(tools::plain_csv(rows).c_str(), tools::spreadsheet_csv(rows).c_str());
  display::run_program();
}
