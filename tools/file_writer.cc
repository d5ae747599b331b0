#include "tools/file_writer.h"

#include <unistd.h>

#include <cerrno>

#include "platform/common/system_error.h"
#include "platform/common/utf8.h"
#include "platform/words.h"
#include "tools/file_target.h"
#include "tools/temporary_file.h"

namespace tools {

namespace {

std::string program_name = "diffraction";

bool standard_output_written = false;

void complain_about(const std::string& path, const std::string& cause) {
  complain(
      platform::fill(platform::words.cannot_write_file, platform::in_quotes(path, 200), cause));
}

// Writes with `fill` and closes `file`, on the disk first when `lasting`;
// the error number of the first failure, or 0.
int fill_and_close(std::FILE* file, const std::function<bool(std::FILE*)>& fill, bool lasting) {
  errno = 0;
  int error = 0;
  if (!fill(file) || std::fflush(file) != 0 || std::ferror(file)) error = errno ? errno : EIO;
  if (error == 0 && lasting && ::fsync(::fileno(file)) != 0 && errno != EINVAL) error = errno;
  if (std::fclose(file) != 0 && error == 0) error = errno ? errno : EIO;
  return error;
}

// Writes a temporary file beside `target` with `fill` and renames it over
// the target: the error number of the first failure, or 0.
int replace(const FileTarget& target, const std::function<bool(std::FILE*)>& fill) {
  TemporaryFile temporary(target.folder, target.name, target.mode);
  if (temporary.descriptor() < 0) return temporary.error();
  std::FILE* file = ::fdopen(temporary.descriptor(), "wb");
  if (!file) {
    const int error = errno;
    ::close(temporary.descriptor());
    return error;
  }
  if (const int error = fill_and_close(file, fill, true); error != 0) return error;
  if (const int error = temporary.rename_over(target.name); error != 0) return error;
  // The rename made lasting, where the folder could be read.
  ::fsync(target.folder);
  return 0;
}

}  // namespace

void set_program_name(const char* name) { program_name = name; }

void complain(const std::string& text) {
  const std::string line = platform::fill(platform::words.program_says, program_name, text) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

bool write_file(const std::string& path, const std::function<bool(std::FILE*)>& fill) {
  const FileTarget target = find_target(path);
  int error = 0;
  switch (target.way) {
    case FileTarget::Way::refused: complain_about(path, target.refusal); return false;
    case FileTarget::Way::in_place: {
      std::FILE* file = ::fdopen(target.descriptor, "wb");
      error = file ? fill_and_close(file, fill, false) : errno;
      if (!file) ::close(target.descriptor);
      standard_output_written = standard_output_written || target.standard_output;
      break;
    }
    case FileTarget::Way::replace:
      error = replace(target, fill);
      ::close(target.folder);
      break;
  }
  if (error != 0) complain_about(path, platform::system_error_text(error));
  return error == 0;
}

bool wrote_standard_output() { return standard_output_written; }

bool finish_standard_output() {
  // errno as the failed write left it (the tools clear it before writing).
  int error = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) error = errno ? errno : EIO;
  if (std::fclose(stdout) != 0 && error == 0) error = errno ? errno : EIO;
  if (error != 0)
    complain(
        platform::fill(platform::words.cannot_write_output, platform::system_error_text(error)));
  return error == 0;
}

}  // namespace tools
