#include "platform/common/system_error.h"

#include <cerrno>

#include "platform/words.h"

namespace platform {

std::string system_error_text(int error) {
  const Words::SystemErrors& said = words.system_error;
  switch (error) {
    case ENOSPC: return said.no_space;
    case EDQUOT: return said.quota_exceeded;
    case EBADF: return said.file_closed;
    case EPIPE: return said.reader_gone;
    case EACCES:
    case EPERM: return said.permission_denied;
    case ENOENT: return said.no_such_folder;
    case ENOTDIR: return said.not_a_folder;
    case EISDIR: return said.is_a_folder;
    case EROFS: return said.read_only;
    case EIO: return said.input_output;
    case EMFILE:
    case ENFILE: return said.too_many_open_files;
    case EFBIG: return said.file_too_large;
    case ENAMETOOLONG: return said.name_too_long;
    default: return fill(said.other, std::to_string(error));
  }
}

}  // namespace platform
