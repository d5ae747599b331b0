#include "tools/file_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

#include "platform/common/system_error.h"
#include "platform/words.h"

namespace tools {

namespace {

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino &&
         (a.st_mode & S_IFMT) == (b.st_mode & S_IFMT);
}

// The standard output or error, when `found` is the file it writes to.
int standard_descriptor_of(const struct stat& found) {
  for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && same_file(status, found)) return descriptor;
  }
  return -1;
}

// The devices a tool writes to in place, by their numbers, known before
// anything is opened: opening some devices acts (a watchdog starts, a tape
// rewinds). The kernel's null, zero and full devices (1: 3, 5, 7) and the
// terminals: virtual consoles and serial lines (4), the controlling terminal
// and the console (5: 0, 1), pseudo-terminals (136 to 143).
bool null_device(const struct stat& found) {
  return S_ISCHR(found.st_mode) && ::major(found.st_rdev) == 1 &&
         (::minor(found.st_rdev) == 3 || ::minor(found.st_rdev) == 5 ||
          ::minor(found.st_rdev) == 7);
}
bool terminal_device(const struct stat& found) {
  const unsigned int major = ::major(found.st_rdev), minor = ::minor(found.st_rdev);
  return S_ISCHR(found.st_mode) &&
         (major == 4 || (major == 5 && minor <= 1) || (major >= 136 && major <= 143));
}

FileTarget refused(std::string why) {
  FileTarget target;
  target.refusal = std::move(why);
  return target;
}
FileTarget refused_for(int error) { return refused(platform::system_error_text(error)); }

// An entry that is not a regular file: written in place when what it leads
// to is a pipe, a terminal, a null device or the standard output's file.
FileTarget in_place(int folder, const std::string& name, const struct stat& entry) {
  const platform::Words::FileRefusals& said = platform::words.file_refusal;
  struct stat found {};
  if (::fstatat(folder, name.c_str(), &found, 0) != 0)
    return S_ISLNK(entry.st_mode) && errno == ENOENT ? refused(said.symbolic_link)
                                                     : refused_for(errno);
  FileTarget target;
  target.way = FileTarget::Way::in_place;
  if (const int standard = standard_descriptor_of(found); standard >= 0) {
    target.descriptor = ::fcntl(standard, F_DUPFD_CLOEXEC, 3);
    target.standard_output = standard == STDOUT_FILENO;
    return target.descriptor >= 0 ? target : refused_for(errno);
  }
  const bool terminal = terminal_device(found);
  if (!S_ISFIFO(found.st_mode) && !terminal && !null_device(found))
    return refused(S_ISLNK(entry.st_mode) ? said.symbolic_link : said.not_regular);
  // Not blocking: a pipe nobody reads is refused at once (ENXIO).
  const int descriptor =
      ::openat(folder, name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0)
    return errno != ENXIO            ? refused_for(errno)
           : S_ISFIFO(found.st_mode) ? refused(said.no_reader)
                                     : refused(said.no_device);
  struct stat opened {};
  std::string refusal;
  if (::fstat(descriptor, &opened) != 0 || !same_file(opened, found))
    refusal = said.changed;
  else if (terminal && !::isatty(descriptor))
    refusal = said.not_regular;
  else if (const int flags = ::fcntl(descriptor, F_GETFL);
           flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)
    refusal = platform::system_error_text(errno);
  if (!refusal.empty()) {
    ::close(descriptor);
    return refused(refusal);
  }
  target.descriptor = descriptor;
  return target;
}

}  // namespace

FileTarget find_target(const std::string& path) {
  const platform::Words::FileRefusals& said = platform::words.file_refusal;
  if (path.empty()) return refused(said.empty_name);
  const std::size_t slash = path.rfind('/');
  const std::string folder_path = slash == std::string::npos ? "."
                                  : slash == 0               ? "/"
                                                             : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return refused_for(EISDIR);
  // Read, so that the rename can be made lasting (fsync); a folder that
  // may be written and searched but not listed is opened as a place only.
  int folder = ::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 && errno == EACCES)
    folder = ::open(folder_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return refused_for(errno);
  struct stat entry {};
  FileTarget target;
  if (::fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) {
      target = refused_for(errno);
    } else {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      target.way = FileTarget::Way::replace;
      target.mode = 0666 & ~mask;
    }
  } else if (S_ISDIR(entry.st_mode)) {
    target = refused_for(EISDIR);
  } else if (!S_ISREG(entry.st_mode)) {
    target = in_place(folder, name, entry);
  } else if (entry.st_uid != ::geteuid()) {
    target = refused(said.foreign);
  } else if ((entry.st_mode & S_IWUSR) == 0) {
    target = refused(said.read_only);
  } else if (entry.st_nlink > 1) {
    target = refused(said.hard_linked);
  } else {
    target.way = FileTarget::Way::replace;
    target.mode = entry.st_mode & 0777;
  }
  if (target.way == FileTarget::Way::replace) {
    target.folder = folder;
    target.name = name;
  } else {
    ::close(folder);
  }
  return target;
}

}  // namespace tools
