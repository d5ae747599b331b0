#include "platform/common/fatal_report.h"

#include <cstdio>

namespace platform {

const char* fatal_error_message(int error_number) {
  switch (error_number) {
    case call_forbidden: return "Appel de fonction interdit";
    case overflow: return "Dépassement de capacité";
    case division_by_zero: return "Division par zéro";
    default: return "Erreur non imprimable";
  }
}

std::string fatal_report_line(int error_number, std::uint32_t location) {
  char address[10];
  std::snprintf(address, sizeof address, "%04X:%04X",
                static_cast<unsigned>(location >> 16),
                static_cast<unsigned>(location & 0xFFFFu));
  std::string line = "\r\n";
  line += fatal_error_message(error_number);
  line += " dans ";
  line += "module ";
  line += "VARDELO ";  // the 8-character module-name field
  line += " à l'adresse ";
  line += address;
  line += "\r\n";
  return line;
}

}  // namespace platform
