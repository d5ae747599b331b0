#include "tools/temporary_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

namespace tools {

namespace {

// The file being written, for a signal's handler: its folder and its name,
// recorded and cleared with every signal blocked. One at a time.
struct Pending {
  volatile sig_atomic_t armed = 0;
  int folder = -1;
  char name[NAME_MAX + 1] = {};
};
Pending pending;

// Every signal held back while it lives, so that a handler never finds the
// file created and not yet recorded, or renamed and still recorded.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    ::sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &saved_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_{};
};

// Six letters or digits, others at each call. O_EXCL makes any name safe;
// the kernel's randomness makes it hard to take before the tool does.
std::string random_suffix() {
  static constexpr char symbols[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6] = {};
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    static unsigned long calls = 0;
    unsigned long mixed = static_cast<unsigned long>(::getpid()) * 2654435761UL +
                          static_cast<unsigned long>(std::time(nullptr)) + ++calls * 40503UL;
    for (unsigned char& byte : bytes) {
      byte = static_cast<unsigned char>(mixed);
      mixed = mixed * 6364136223846793005UL + 1442695040888963407UL;
      byte = static_cast<unsigned char>(byte ^ (mixed >> 56));
    }
  }
  std::string suffix;
  for (const unsigned char byte : bytes) suffix += symbols[byte % (sizeof symbols - 1)];
  return suffix;
}

}  // namespace

std::string temporary_name(const std::string& target, long longest, const std::string& suffix) {
  const std::size_t added = suffix.size() + 1;
  std::size_t kept = target.size();
  if (longest > 0 && kept + added > static_cast<std::size_t>(longest)) {
    kept =
        static_cast<std::size_t>(longest) > added ? static_cast<std::size_t>(longest) - added : 0;
    // Not inside a UTF-8 sequence: its continuation bytes are 10xxxxxx.
    while (kept > 0 && (static_cast<unsigned char>(target[kept]) & 0xC0) == 0x80) --kept;
  }
  return target.substr(0, kept) + "." + suffix;
}

TemporaryFile::TemporaryFile(int folder, const std::string& target, mode_t mode) : folder_(folder) {
  long longest = ::fpathconf(folder, _PC_NAME_MAX);
  if (longest <= 0 || longest > NAME_MAX) longest = NAME_MAX;
  error_ = EEXIST;
  for (int attempt = 0; attempt < 100 && error_ == EEXIST; ++attempt) {
    const std::string name = temporary_name(target, longest, random_suffix());
    const SignalsHeld held;
    descriptor_ = ::openat(folder, name.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    error_ = descriptor_ < 0 ? errno : 0;
    if (descriptor_ < 0) continue;
    pending.folder = folder;
    std::memcpy(pending.name, name.c_str(), name.size() + 1);
    pending.armed = 1;
  }
  if (descriptor_ < 0) return;
  // What was opened is the new file: regular, with this one name.
  struct stat opened {};
  if (::fstat(descriptor_, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_nlink != 1) {
    error_ = EEXIST;
    ::close(descriptor_);
    descriptor_ = -1;
    remove_temporary_file_now();
    pending.armed = 0;
    return;
  }
  // Where the file system keeps no permissions (FAT), the file has its
  // folder's: not a reason to refuse.
  ::fchmod(descriptor_, mode);
}

TemporaryFile::~TemporaryFile() {
  const SignalsHeld held;
  remove_temporary_file_now();
  pending.armed = 0;
}

int TemporaryFile::rename_over(const std::string& target) {
  const SignalsHeld held;
  if (!pending.armed) return ENOENT;
  if (::renameat(folder_, pending.name, folder_, target.c_str()) != 0) return errno;
  pending.armed = 0;
  return 0;
}

void remove_temporary_file_now() {
  if (pending.armed) ::unlinkat(pending.folder, pending.name, 0);
}

}  // namespace tools
