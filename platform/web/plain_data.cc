// The plain data file of the browser version on standard output: the
// numbers the page offers for download, computed by the same WebAssembly
// build of the model. Not part of the page; the tests run it under node
// and compare it with the desktop tool's file. With --time, how long the
// numbers take instead (the best and the median of 41 computations, in ms).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/profile_table.h"
#include "platform/common/fatal_report.h"
#include "platform/platform.h"

namespace platform {

// An arithmetic fault of the model: its report, as the program words it.
void report_fatal_error(int error_number, std::uint32_t location) {
  std::fprintf(stderr, "%s\n", fatal_report_line(error_number, location).c_str());
  std::exit(1);
}

}  // namespace platform

int main(int argc, char** argv) {
  const model::OpticalSetup setup = display::sampled_setup({});
  if (argc > 1 && std::strcmp(argv[1], "--time") == 0) {
    std::vector<double> times;
    for (int run = 0; run < 41; ++run) {
      const auto start = std::chrono::steady_clock::now();
      const std::vector<display::ProfileRow> rows = display::profile_rows(setup);
      const auto end = std::chrono::steady_clock::now();
      if (rows.empty()) return 1;
      times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("the rows of a scan: best %.2f ms, median %.2f ms\n", times.front(), times[20]);
    return 0;
  }
  const std::string file = display::plain_csv(display::profile_rows(setup));
  return std::fputs(file.c_str(), stdout) < 0 ? 1 : 0;
}
