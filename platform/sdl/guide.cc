#include "platform/sdl/guide.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/sdl/process.h"
#include "platform/words.h"

extern char** environ;

namespace sdl_platform {

std::string guide_page() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // DIFFRACTION_GUIDE_FROM_BINARY: the page's place relative to bin/.
    const std::filesystem::path page =
        (program.parent_path() / DIFFRACTION_GUIDE_FROM_BINARY).lexically_normal();
    if (std::filesystem::is_regular_file(page, error)) return page.string();
  }
  return DIFFRACTION_GUIDE_PAGE;
}

namespace {

// xdg-open's status when the file does not exist.
constexpr int xdg_no_file = 2;

// xdg-open's exit status on `page`, or -1 where it could not be run.
int xdg_open(const std::string& page) {
  char program[] = "xdg-open";
  std::string argument = page;
  char* arguments[] = {program, argument.data(), nullptr};
  pid_t child = 0;
  if (::posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0) return -1;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int open_guide() {
  const std::string page = guide_page();
  std::error_code error;
  const int status = std::filesystem::is_regular_file(page, error) ? xdg_open(page) : xdg_no_file;
  if (status == 0) return 0;
  const platform::Words::Desktop& words = platform::words.desktop;
  const std::string text =
      platform::fill(status == xdg_no_file ? words.guide_missing : words.guide_not_opened, page);
  write_program_error(platform::fill(platform::words.program_says, "diffraction", text) + "\n");
  // Launched from the desktop's menu, the program has no terminal: the
  // window is what the user sees, its text a sentence of its own.
  std::string sentence = text;
  sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, words.guide_title, sentence.c_str(),
                           nullptr);
  SDL_Quit();
  return 1;
}

}  // namespace sdl_platform
