// Prints the length in seconds of a complete scan at the pacer's pace, from
// its first step to its last, for the desktop cases that time the scan.
//
//   scan_seconds
#include <cstdio>

#include "tests/scan_counts.h"

int main() {
  std::printf("%.4f\n", test_support::scan_seconds);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
