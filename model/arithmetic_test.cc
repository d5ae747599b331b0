#include "model/arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <regex>
#include <string>

#include "platform/common/fatal_report.h"
#include "platform/memory/memory_platform.h"

namespace model {
namespace {

using memory_platform::Ending;

struct Fault {
  const char* name;
  std::function<double()> operation;
  int error;  // 0: no fault
};

TEST(Arithmetic, FaultsEndTheRunWithTheirErrorNumber) {
  const double limit = trig_argument_limit;
  const Fault cases[] = {
      {"sqrt of a negative", [] { return square_root(-1e-300); }, 5},
      {"sqrt of zero", [] { return square_root(0.0); }, 0},
      {"sin beyond 2^31", [limit] { return sine(std::nextafter(limit, 1e300)); }, 5},
      {"sin at 2^31", [limit] { return sine(limit); }, 0},
      {"cos beyond -2^31", [limit] { return cosine(-std::nextafter(limit, 1e300)); }, 5},
      {"cos at -2^31", [limit] { return cosine(-limit); }, 0},
      {"tan beyond 2^31", [] { return tangent(1e10); }, 5},
      {"divide by zero", [] { return divide(1.0, 0.0); }, 11},
      {"divide zero by zero", [] { return divide(0.0, 0.0); }, 11},
      {"divide by negative zero", [] { return divide(1.0, -0.0); }, 11},
      {"quotient overflows", [] { return divide(DBL_MAX, 0.5); }, 6},
      {"product overflows", [] { return real(1e200 * 1e200); }, 6},
      {"sum overflows", [] { return real(DBL_MAX + DBL_MAX); }, 6},
      {"difference overflows", [] { return real(-DBL_MAX - DBL_MAX); }, 6},
      {"invalid result", [] { return real(std::sqrt(-1.0) * 0.0); }, 6},
      {"overflow inside a quotient", [] { return divide(DBL_MAX * 4.0, 2.0); }, 6},
      {"overflow inside a root", [] { return square_root(DBL_MAX * DBL_MAX + 1.0); }, 6},
      {"underflow passes", [] { return real(1e-300 * 1e-300); }, 0},
      {"int16 above range", [] { return double(to_int16(32767.5)); }, 6},
      {"int16 below range", [] { return double(to_int16(-32768.6)); }, 6},
      {"int16 at the top", [] { return double(to_int16(32767.4)); }, 0},
      {"int16 at the bottom, a tie to even", [] { return double(to_int16(-32768.5)); }, 0},
      {"int32 above range", [] { return double(to_int32(2147483647.5)); }, 6},
      {"int32 below range", [] { return double(to_int32(-3e9)); }, 6},
  };
  for (const Fault& c : cases) {
    SCOPED_TRACE(c.name);
    bool went_on = false;
    const auto result = memory_platform::run({}, [&] {
      const double value = c.operation();
      // Whatever a fault would have produced never reaches the program.
      went_on = std::isfinite(value);
    });
    if (c.error == 0) {
      EXPECT_TRUE(went_on);
      EXPECT_TRUE(result.report.empty());
      continue;
    }
    EXPECT_FALSE(went_on);
    EXPECT_EQ(result.ending, Ending::fatal_error);
    EXPECT_EQ(result.error_number, c.error);
    EXPECT_EQ(result.exit_status, c.error);
    EXPECT_EQ(result.report, platform::fatal_report_line(c.error, result.error_location));
    EXPECT_NE(result.error_location, 0u);
  }
}

TEST(Arithmetic, ConversionsRoundHalfwayToEven) {
  struct Row {
    double value;
    int expected;
  };
  const Row rows[] = {{2.5, 2},  {3.5, 4},    {-2.5, -2},   {0.5, 0},
                      {1.5, 2},  {2.4999, 2}, {12.566, 13}, {24.9999999999999995, 25},
                      {-0.4, 0}, {-3.5, -4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(to_int16(row.value), row.expected);
    EXPECT_EQ(to_int32(row.value), row.expected);
  }
}

TEST(FatalReport, LineLayout) {
  struct Row {
    int error;
    std::uint32_t location;
    const char* line;
  };
  const Row rows[] = {
      {5, 0x0001ABCDu,
       "\r\nAppel de fonction interdit dans module VARDELO  à l'adresse 0001:ABCD\r\n"},
      {6, 0xFFFF0000u,
       "\r\nDépassement de capacité dans module VARDELO  à l'adresse FFFF:0000\r\n"},
      {11, 0x00000000u, "\r\nDivision par zéro dans module VARDELO  à l'adresse 0000:0000\r\n"},
      {42, 0x12345678u, "\r\nErreur non imprimable dans module VARDELO  à l'adresse 1234:5678\r\n"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(platform::fatal_report_line(row.error, row.location), row.line);
}

TEST(FatalReport, LocationsDifferBetweenFailingSites) {
  const auto first = memory_platform::run({}, [] { (void)divide(1.0, 0.0); });
  const auto second = memory_platform::run({}, [] { (void)square_root(-1.0); });
  EXPECT_NE(first.error_location, second.error_location);
}

}  // namespace
}  // namespace model
