// What a path given to a tool names, and how the tool may write there:
// decided on what is found and opened, never on a path looked at and then
// opened again.
#ifndef DIFFRACTION_TOOLS_FILE_TARGET_H
#define DIFFRACTION_TOOLS_FILE_TARGET_H

#include <sys/types.h>

#include <string>

namespace tools {

struct FileTarget {
  enum class Way {
    // A new file beside the target takes its name (no entry, or a regular
    // file that is the user's own and writable, with this one name).
    replace,
    // Written where it is: a pipe, a terminal, the null, zero or full
    // device, or the file the standard output or error is (/dev/stdout).
    in_place,
    // Not written: `refusal` says why.
    refused,
  };
  Way way = Way::refused;
  std::string refusal;
  // replace: the folder, open (the caller closes it), the last part of the
  // path, and the new file's mode: the replaced file's, or what the umask
  // leaves of 0666.
  int folder = -1;
  std::string name;
  mode_t mode = 0;
  // in_place: open for writing, blocking (the caller closes it), and
  // whether it is the standard output.
  int descriptor = -1;
  bool standard_output = false;
};

// Where and how `path` may be written.
FileTarget find_target(const std::string& path);

}  // namespace tools

#endif
