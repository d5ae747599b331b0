// Runs the whole program on the in-memory platform and writes its final
// screen as a PNG.
//
//   diffraction-snapshot OUT.png [--key-at N] [--esc-at N]
//   diffraction-snapshot --icon OUT.png [SIZE]
//   diffraction-snapshot --icon-svg OUT.svg
//   diffraction-snapshot --icon-source OUT.cc
//   diffraction-snapshot --raw OUT.bin [--key-at N] [--esc-at N]
//   diffraction-snapshot --phaseurs COLUMN OUT.png [--ordre-calcul]
//   diffraction-snapshot --fente HUNDREDTHS OUT.png
//   diffraction-snapshot --fente-profil OUT.png
//   diffraction-snapshot --deux-sources HUNDREDTHS OUT.png
//
// --key-at N makes the letter a available from keyboard poll N, --esc-at N
// the same with ESC (1-based: poll N follows ring (N-1) mod 25 + 1 of column
// (N-1) div 25). Prints how the run ended. --icon writes the program's icon:
// the middle of the complete run's picture, SIZE pixels square (96 by default;
// below 48, a drawing of its own, simplified); --icon-svg the same in
// vectors; --icon-source the same as the C++ initialiser of the window's
// table. --raw writes the final screen as 640 x 480 bytes of colour
// numbers, row by row, for comparisons.
// --phaseurs draws the chain of phasors of a column (0 to 320), in the order
// of the phases, or with --ordre-calcul in the order the program sums them;
// --annotee the complete run's picture annotated for the guide; --fente the
// slit's chain beside the disc's at an angle in hundredths of lambda/a (0 to
// 300), --fente-profil the explorer's profile of the slit beside the disc's,
// --deux-sources two equal sources through the eye, hundredths of the
// Rayleigh separation apart (0 to 300).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/icon.h"
#include "display/scan.h"
#include "platform/memory/memory_platform.h"
#include "platform/words.h"
#include "tools/file_writer.h"
#include "tools/guide_figures.h"
#include "tools/icon_files.h"
#include "tools/optics_figures.h"
#include "tools/png_writer.h"
#include "tools/tool_main.h"

namespace {

int usage() {
  tools::complain(platform::words.snapshot.usage);
  return 2;
}

// An output's name: not empty, and not "-", which would be taken for the
// standard output (/dev/stdout is).
bool output_name(const char* text) { return *text != '\0' && std::strcmp(text, "-") != 0; }

bool parse_poll(const char* text, long& poll) {
  char* end = nullptr;
  poll = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && poll >= 1;
}

const char* ending_name(memory_platform::Ending ending) {
  switch (ending) {
    case memory_platform::Ending::end_program: return "end_program";
    case memory_platform::Ending::fatal_error: return "fatal error";
    case memory_platform::Ending::waiting_forever: return "waiting for a key";
  }
  return "?";
}

int snapshot_main(int argc, char** argv) {
  std::string out;
  bool raw = false;
  memory_platform::Script script;
  // The forms that name their output second (--phaseurs: third).
  const bool named_second =
      argc >= 3 && (!std::strcmp(argv[1], "--icon") || !std::strcmp(argv[1], "--icon-svg") ||
                    !std::strcmp(argv[1], "--annotee") || !std::strcmp(argv[1], "--icon-source"));
  if (named_second && !output_name(argv[2])) return usage();
  if ((argc == 3 || argc == 4) && !std::strcmp(argv[1], "--icon")) {
    long size = display::window_icon_size;
    if (argc == 4 && (!parse_poll(argv[3], size) || size > 1024)) return usage();
    return tools::write_icon_png(argv[2], tools::run_held(script, display::run_program)->screen,
                                 static_cast<int>(size));
  }
  if ((argc == 4 || argc == 5) && !std::strcmp(argv[1], "--phaseurs")) {
    long column = 0;
    char* end = nullptr;
    column = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || column < 0 || column > model::centre_x) return usage();
    if (!output_name(argv[3])) return usage();
    if (argc == 5 && std::strcmp(argv[4], "--ordre-calcul") != 0) return usage();
    return tools::write_chain(
        argv[3], static_cast<int>(column),
        argc == 5 ? display::ChainOrder::by_visit : display::ChainOrder::by_phase);
  }
  if (argc == 4 && (!std::strcmp(argv[1], "--fente") || !std::strcmp(argv[1], "--deux-sources"))) {
    char* end = nullptr;
    const long hundredths = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || hundredths < 0 || hundredths > 300) return usage();
    if (!output_name(argv[3])) return usage();
    return argv[1][2] == 'f' ? tools::write_slit_and_disc(argv[3], static_cast<int>(hundredths))
                             : tools::write_two_sources(argv[3], static_cast<int>(hundredths));
  }
  if (argc == 3 && !std::strcmp(argv[1], "--fente-profil")) {
    if (!output_name(argv[2])) return usage();
    return tools::write_slit_profile(argv[2]);
  }
  if (argc == 3 && !std::strcmp(argv[1], "--icon-svg")) return tools::write_icon_svg(argv[2]);
  if (argc == 3 && !std::strcmp(argv[1], "--annotee")) return tools::write_annotated(argv[2]);
  if (argc == 3 && !std::strcmp(argv[1], "--icon-source"))
    return tools::write_icon_source(argv[2], tools::run_held(script, display::run_program)->screen);
  for (int i = 1; i < argc; ++i) {
    long poll = 0;
    if (!std::strcmp(argv[i], "--key-at") || !std::strcmp(argv[i], "--esc-at")) {
      if (i + 1 >= argc || !parse_poll(argv[i + 1], poll)) return usage();
      script.keys.push_back(!std::strcmp(argv[i], "--key-at")
                                ? memory_platform::character_at(poll, 'a')
                                : memory_platform::escape_at(poll));
      ++i;
    } else if (!std::strcmp(argv[i], "--raw") && out.empty() && i + 1 < argc) {
      raw = true;
      out = argv[++i];
    } else if (out.empty() && argv[i][0] != '-') {
      out = argv[i];
    } else {
      return usage();
    }
  }
  if (!output_name(out.c_str())) return usage();

  // A run that ends in the final wait has shown everything it will show.
  const auto result = tools::run_held(script, display::run_program);
  if (raw) {
    const auto& pixels = result->screen.pixels();
    if (!tools::write_file(out, [&](std::FILE* file) {
          return std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
        }))
      return tools::write_failed;
  } else if (!write_png(out, result->screen)) {
    return tools::write_failed;
  }
  // How the run ended: after the picture, on standard error when the
  // picture went to standard output.
  std::FILE* said = tools::wrote_standard_output() ? stderr : stdout;
  errno = 0;
  std::fprintf(said, "ended: %s, status %d, polls %ld, points %ld, message %s\n",
               ending_name(result->ending), result->exit_status, result->polls,
               result->plotted_points, result->waited ? "shown" : "not shown");
  if (!result->report.empty()) std::fprintf(said, "report: %s", result->report.c_str());
  return tools::finish_standard_output() ? 0 : tools::write_failed;
}

}  // namespace

int main(int argc, char** argv) {
  return tools::run_tool("diffraction-snapshot", argc, argv, snapshot_main);
}
