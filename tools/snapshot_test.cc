// The picture in the README is the program's own: the complete run's final
// screen, written as the snapshot tool writes it, is byte for byte
// docs/complete-run.png.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "display/scan.h"
#include "platform/memory/memory_platform.h"
#include "tools/png_writer.h"

namespace {

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Snapshot, CompleteRunIsThePictureInTheDocs) {
  const auto result = memory_platform::run({}, display::run_program);
  const auto out = std::filesystem::temp_directory_path() /
                   ("diffraction-complete-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(write_png(out.string(), result.screen));
  const std::string written = contents(out);
  std::filesystem::remove(out);
  const std::string documented =
      contents(std::filesystem::path(DIFFRACTION_SOURCE_DIR) / "docs/complete-run.png");
  ASSERT_FALSE(documented.empty());
  EXPECT_TRUE(written == documented)
      << "docs/complete-run.png is not the complete run's picture: rewrite it with "
         "build/diffraction-snapshot docs/complete-run.png";
}

}  // namespace
