// How the tools end while they write: a signal removes the temporary file,
// a lack of memory or of stack is said and has its status, and a temporary
// name fits where its target's name fits.
#include "tools/file_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "tools/temporary_file.h"
#include "tools/tool_main.h"

namespace {

// A new, empty folder of its own for each test (never one an earlier run
// left behind), removed after it.
class FileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name =
        (std::filesystem::temp_directory_path() / "diffraction-writer-XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    folder_ = name;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  int entries() const {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++count;
    return count;
  }
  std::filesystem::path folder_;
};

// The signal the writing tool receives, from inside the file's filling.
int arriving = 0;
std::string target;

int write_until_the_signal(int, char**) {
  tools::write_file(target, [](std::FILE* file) {
    std::fputs("a part", file);
    std::fflush(file);
    ::raise(arriving);
    return true;
  });
  return 0;
}

TEST_F(FileWriterTest, ASignalThatEndsTheToolRemovesItsTemporaryFile) {
  // Forked, not run again: the child writes in this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  target = (folder_ / "figure.png").string();
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGALRM, SIGUSR1, SIGVTALRM, SIGRTMIN}) {
    SCOPED_TRACE(signal);
    arriving = signal;
    EXPECT_EXIT(tools::run_tool("test", 0, nullptr, write_until_the_signal),
                ::testing::KilledBySignal(signal), "");
    EXPECT_EQ(entries(), 0);
  }
}

// Deeper than any stack: 4 KB a call.
volatile int deepest = 1 << 30;
[[gnu::noinline]] int descend(int depth) {
  volatile char frame[4096];
  frame[0] = static_cast<char>(depth);
  if (depth >= deepest) return frame[0];
  return descend(depth + 1) + frame[0];
}

TEST(ToolMain, NoMemoryAndAFullStackAreSaidWithTheirStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(tools::run_tool("test", 0, nullptr,
                                        [](int, char**) -> int { throw std::bad_alloc(); })),
              ::testing::ExitedWithCode(tools::out_of_memory), "^test.*: mémoire insuffisante");
  EXPECT_EXIT(
      std::exit(tools::run_tool("test", 0, nullptr, [](int, char**) { return descend(0); })),
      ::testing::ExitedWithCode(tools::out_of_memory), "^test.*: pile insuffisante");
}

TEST(TemporaryFile, ItsNameFitsWhereTheTargetsFits) {
  const std::string suffix = "XXXXXX";
  struct Row {
    std::string target, expected;
  };
  const std::string longest(255, 'n'), accents = std::string(126, 'x') + "\u00e9";
  const Row rows[] = {
      {"figure.png", "figure.png.XXXXXX"},
      {longest.substr(0, 248), longest.substr(0, 248) + ".XXXXXX"},
      {longest.substr(0, 254), longest.substr(0, 248) + ".XXXXXX"},
      {longest, longest.substr(0, 248) + ".XXXXXX"},
      // Not cut inside a character: é is two bytes.
      {accents, std::string(126, 'x') + ".XXXXXX"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.target.size());
    const long limit = row.target == accents ? 134 : 255;
    EXPECT_EQ(tools::temporary_name(row.target, limit, suffix), row.expected);
  }
}

}  // namespace
