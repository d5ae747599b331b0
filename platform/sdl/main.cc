// The desktop program: the whole run, after the command line's conventions.
// With no argument the program runs; --phaseurs shows the chain of phasors
// beside the picture; --explorer opens the explorer instead of the run
// (platform/sdl/explorer_window.h); --plein-ecran starts in full screen; --help and
// --version explain; anything else is refused rather than silently ignored.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "display/scan.h"
#include "display/views.h"
#include "platform/common/system_error.h"
#include "platform/common/utf8.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/explorer_window.h"
#include "platform/sdl/guide.h"
#include "platform/sdl/process.h"
#include "platform/words.h"

namespace {

// The program's name, as its messages begin.
constexpr char program_name[] = "diffraction";

// `text` on standard error as the program's line.
void complain(const std::string& text) {
  std::fputs((platform::fill(platform::words.program_says, program_name, text) + "\n").c_str(),
             stderr);
}

// The status when --help or --version cannot be written, or standard input
// cannot be read.
constexpr int write_failed = 1, read_failed = 1;

// Flushes standard output; false, after a sentence saying so, when what was
// written there did not all arrive.
bool write_out() {
  errno = 0;
  int error = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) error = errno ? errno : EIO;
  if (error == 0) return true;
  complain(platform::fill(platform::words.cannot_write_output, platform::system_error_text(error)));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // A write to a closed pipe (diffraction --help | head -1) fails quietly.
  std::signal(SIGPIPE, SIG_IGN);
  bool help = false, version = false, guide = false, phasors = false, full_screen = false,
       explorer = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      help = true;
    } else if (!std::strcmp(argv[i], "--version")) {
      version = true;
    } else if (!std::strcmp(argv[i], "--guide")) {
      guide = true;
    } else if (!std::strcmp(argv[i], "--phaseurs")) {
      phasors = true;
    } else if (!std::strcmp(argv[i], "--explorer")) {
      explorer = true;
    } else if (!std::strcmp(argv[i], "--plein-ecran") || !std::strcmp(argv[i], "-f")) {
      full_screen = true;
    } else {
      // Quoted: an argument could hold escape sequences, or be megabytes long.
      complain(
          platform::fill(platform::words.desktop.unknown_argument, platform::in_quotes(argv[i])));
      return 2;
    }
  }
  if (help || version) {
    if (help)
      std::fputs(platform::fill(platform::words.desktop.usage, sdl_platform::guide_page()).c_str(),
                 stdout);
    else
      std::printf("diffraction %s\n", DIFFRACTION_VERSION);
    return write_out() ? 0 : write_failed;
  }
  if (guide) return sdl_platform::open_guide();
  // The explorer reads no standard input: it has nothing to drive.
  if (explorer) return sdl_platform::run_explorer(full_screen);
  // Redirected input drives the scan; one that cannot be read would end the
  // run at once, as if it were empty.
  if (sdl_platform::standard_input_write_only()) {
    complain(platform::fill(platform::words.desktop.cannot_read_input,
                            platform::words.desktop.input_write_only));
    return read_failed;
  }
  if (phasors) sdl_platform::desktop().add_view(display::find_view("chain"));
  if (full_screen) sdl_platform::desktop().start_full_screen();
  display::run_observed_program(
      [](const display::RunProgress& progress) { sdl_platform::desktop().observe(progress); });
}
