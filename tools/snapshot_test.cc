// The picture in the README is the program's own: the complete run's final
// screen, written as the snapshot tool writes it, is byte for byte
// docs/complete-run.png.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

std::filesystem::path temporary(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("diffraction-" + std::to_string(::getpid()) + "-" + name);
}

std::string documented(const std::string& name) {
  return contents(std::filesystem::path(DIFFRACTION_SOURCE_DIR) / name);
}

// The pictures of the README and the guide are the runs they say they are.
TEST(Snapshot, ThePicturesInTheDocsAreTheProgramsOwn) {
  struct Row {
    const char* file;
    long key_at;  // 0: no key, the complete run
    const char* command;
  };
  const Row rows[] = {
      {"docs/complete-run.png", 0, "build/diffraction-snapshot docs/complete-run.png"},
      {"docs/guide/premiere-colonne.png", 13,
       "build/diffraction-snapshot docs/guide/premiere-colonne.png --key-at 13"},
      {"docs/guide/arret-colonne-82.png", 2075,
       "build/diffraction-snapshot docs/guide/arret-colonne-82.png --key-at 2075"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    memory_platform::Script script;
    if (row.key_at > 0) script.keys.push_back(memory_platform::character_at(row.key_at, 'a'));
    const auto result = memory_platform::run(script, display::run_program);
    const auto out = temporary("snapshot.png");
    ASSERT_TRUE(write_png(out.string(), result.screen));
    const std::string written = contents(out);
    std::filesystem::remove(out);
    const std::string expected = documented(row.file);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(written == expected)
        << row.file << " is not what the program draws: rewrite it with " << row.command;
  }
}

// The guide's other figures are the tools' own, drawn by their commands.
TEST(Snapshot, TheGuidesOtherFiguresAreTheToolsOwn) {
  struct Row {
    std::string tool;
    const char* option;
    const char* file;
    const char* command;
  };
  const Row rows[] = {
      {DIFFRACTION_SNAPSHOT, "--annotee", "docs/guide/image-annotee.png",
       "build/diffraction-snapshot --annotee docs/guide/image-annotee.png"},
      {DIFFRACTION_PROFILE, "--figure", "docs/guide/profil-airy.png",
       "build/diffraction-profil --figure docs/guide/profil-airy.png"},
      {DIFFRACTION_SNAPSHOT, "--fente 100", "docs/guide/fente-disque-100.png",
       "build/diffraction-snapshot --fente 100 docs/guide/fente-disque-100.png"},
      {DIFFRACTION_SNAPSHOT, "--fente 122", "docs/guide/fente-disque-122.png",
       "build/diffraction-snapshot --fente 122 docs/guide/fente-disque-122.png"},
      {DIFFRACTION_SNAPSHOT, "--fente-profil", "docs/guide/fente-profil.png",
       "build/diffraction-snapshot --fente-profil docs/guide/fente-profil.png"},
      {DIFFRACTION_SNAPSHOT, "--deux-sources 150", "docs/guide/deux-sources-150.png",
       "build/diffraction-snapshot --deux-sources 150 docs/guide/deux-sources-150.png"},
      {DIFFRACTION_SNAPSHOT, "--deux-sources 100", "docs/guide/deux-sources-100.png",
       "build/diffraction-snapshot --deux-sources 100 docs/guide/deux-sources-100.png"},
      {DIFFRACTION_SNAPSHOT, "--deux-sources 70", "docs/guide/deux-sources-70.png",
       "build/diffraction-snapshot --deux-sources 70 docs/guide/deux-sources-70.png"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const auto out = temporary("figure.png");
    ASSERT_EQ(std::system((row.tool + " " + row.option + " " + out.string()).c_str()), 0);
    const std::string written = contents(out);
    std::filesystem::remove(out);
    EXPECT_TRUE(written == documented(row.file)) << "rewrite it with " << row.command;
  }
}

}  // namespace
