#include "tools/file_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/common/system_error.h"
#include "platform/common/utf8.h"
#include "platform/words.h"

namespace tools {

namespace {

std::string program_name = "diffraction";

void complain_about(const std::string& path, int error) {
  complain(platform::fill(platform::words.cannot_write_file, platform::in_quotes(path, 200),
                          platform::system_error_text(error)));
}

// Writes with `fill` and closes `file`; the error number of the first
// failure, or 0.
int fill_and_close(std::FILE* file, const std::function<bool(std::FILE*)>& fill) {
  errno = 0;
  int error = 0;
  if (!fill(file) || std::fflush(file) != 0 || std::ferror(file)) error = errno ? errno : EIO;
  if (std::fclose(file) != 0 && error == 0) error = errno ? errno : EIO;
  return error;
}

}  // namespace

void set_program_name(const char* name) { program_name = name; }

void complain(const std::string& text) {
  const std::string line = platform::fill(platform::words.program_says, program_name, text) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

bool write_file(const std::string& path, const std::function<bool(std::FILE*)>& fill) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const int error = file ? fill_and_close(file, fill) : errno;
    if (error != 0) complain_about(path, error);
    return error == 0;
  }
  std::vector<char> temporary(path.begin(), path.end());
  for (const char c : std::string(".XXXXXX")) temporary.push_back(c);
  temporary.push_back('\0');
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) {
    complain_about(path, errno);
    return false;
  }
  // The permissions a new file would have (mkstemp makes it private).
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(descriptor, 0666 & ~mask);
  std::FILE* file = ::fdopen(descriptor, "wb");
  int error = file ? fill_and_close(file, fill) : errno;
  if (!file) ::close(descriptor);
  if (error == 0 && std::rename(temporary.data(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.data());
    complain_about(path, error);
  }
  return error == 0;
}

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
