// The plain data file of the browser version on standard output: the
// numbers the page offers for download, computed by the same WebAssembly
// build of the model. Not part of the page; the tests run it under node
// and compare it with the desktop tool's file.
#include <cstdio>
#include <cstdlib>

#include "platform/common/fatal_report.h"
#include "platform/platform.h"
#include "tools/profile_table.h"

namespace platform {

// An arithmetic fault of the model: its report, as the program words it.
void report_fatal_error(int error_number, std::uint32_t location) {
  std::fprintf(stderr, "%s\n", fatal_report_line(error_number, location).c_str());
  std::exit(1);
}

}  // namespace platform

int main() {
  const std::string file = tools::plain_csv(tools::profile_rows(tools::sampled_setup({})));
  return std::fputs(file.c_str(), stdout) < 0 ? 1 : 0;
}
