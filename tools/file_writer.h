// How the tools write their files and their standard output: whole or not
// at all, and a sentence saying what failed and where.
#ifndef DIFFRACTION_TOOLS_FILE_WRITER_H
#define DIFFRACTION_TOOLS_FILE_WRITER_H

#include <cstdio>
#include <functional>
#include <string>

namespace tools {

// The exit status of a tool that could not write what it was asked for.
inline constexpr int write_failed = 1;

// The name the tool's messages begin with.
void set_program_name(const char* name);
// Writes `text` as the tool's line (Words::program_says) and a new line on
// standard error.
void complain(const std::string& text);

// Writes the file `path` with `fill`, which writes to the open file and
// returns false when it could not (errno set). False, after a sentence on
// standard error, when anything failed or the target was refused
// (FileTarget, tools/file_target.h):
// - a new file, or a regular file of the user's own, writable and with no
//   other name, is replaced whole: written to a temporary file beside it
//   (kept to the folder's limit on names), made lasting (fsync), then
//   renamed over it with its mode; a failure or a signal that ends the tool
//   never leaves a partial, empty or temporary file;
// - a pipe, a terminal, the null, zero and full devices and the standard
//   output or error (/dev/stdout) are written in place;
// - anything else is refused: a file that is read-only, another user's or
//   hard-linked, a symbolic link to a file, another device, a folder.
bool write_file(const std::string& path, const std::function<bool(std::FILE*)>& fill);
// Whether a file written by write_file was the standard output.
bool wrote_standard_output();

// Flushes and closes standard output; false, after a sentence on
// standard error, when what was written there did not all arrive (a full
// disk, a closed descriptor). The cause is errno as the failed write left
// it: a tool clears errno before it writes its output.
bool finish_standard_output();

}  // namespace tools

#endif
