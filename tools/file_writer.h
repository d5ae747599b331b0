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
// returns false when it could not (errno set). Into a temporary file beside
// it, renamed over `path` once complete and closed, so that a failure never
// leaves a partial or empty file; a path that exists and is not a regular
// file (a device such as /dev/full, a pipe) is written in place. False, after
// a sentence on standard error, when anything failed.
bool write_file(const std::string& path, const std::function<bool(std::FILE*)>& fill);

// Flushes and closes standard output; false, after a sentence on
// standard error, when what was written there did not all arrive (a full
// disk, a closed descriptor). The cause is errno as the failed write left
// it: a tool clears errno before it writes its output.
bool finish_standard_output();

}  // namespace tools

#endif
