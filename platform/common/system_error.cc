#include "platform/common/system_error.h"

#include <cerrno>

namespace platform {

std::string system_error_text(int error) {
  switch (error) {
    case ENOSPC: return "plus de place sur le p\xc3\xa9riph\xc3\xa9rique";
    case EDQUOT: return "quota de disque d\xc3\xa9pass\xc3\xa9";
    case EBADF: return "le fichier est ferm\xc3\xa9";
    case EPIPE: return "le lecteur du tube est parti";
    case EACCES:
    case EPERM: return "permission refus\xc3\xa9" "e";
    case ENOENT: return "le dossier n'existe pas";
    case ENOTDIR: return "le chemin passe par un fichier qui n'est pas un dossier";
    case EISDIR: return "c'est un dossier";
    case EROFS: return "syst\xc3\xa8me de fichiers en lecture seule";
    case EIO: return "erreur d'entr\xc3\xa9" "e-sortie";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case EFBIG: return "fichier trop grand";
    case ENAMETOOLONG: return "nom trop long";
    default: return "erreur syst\xc3\xa8me " + std::to_string(error);
  }
}

}  // namespace platform
