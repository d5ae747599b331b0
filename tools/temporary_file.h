// The file a tool writes beside its target before it takes the target's
// name: created new and private to the tool, in the target's folder, and
// removed on every way out but its rename, a signal that ends the tool
// included.
#ifndef DIFFRACTION_TOOLS_TEMPORARY_FILE_H
#define DIFFRACTION_TOOLS_TEMPORARY_FILE_H

#include <sys/types.h>

#include <string>

namespace tools {

class TemporaryFile {
 public:
  // Creates it in the folder open as `folder`, named after `target` (cut so
  // that the name fits the folder's limit on names), with `mode`: a name no
  // entry has yet, never a link followed. descriptor() is -1 and error() the
  // cause when it could not be created.
  TemporaryFile(int folder, const std::string& target, mode_t mode);
  // Removes the file unless it was renamed, and closes nothing: the
  // descriptor is the caller's to close.
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int descriptor() const { return descriptor_; }
  int error() const { return error_; }
  // Renames the file over `target` in the same folder: 0, or errno.
  int rename_over(const std::string& target);

 private:
  int folder_;
  int descriptor_ = -1;
  int error_ = 0;
};

// Removes the temporary file being written, if any: for a signal's handler
// (only calls that are safe there).
void remove_temporary_file_now();

// A temporary name for `target` in a folder whose names have at most
// `longest` bytes: `target`, cut at a character's boundary when needed, a
// dot and `suffix`.
std::string temporary_name(const std::string& target, long longest, const std::string& suffix);

}  // namespace tools

#endif
