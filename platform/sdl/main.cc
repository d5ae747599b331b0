// The desktop program: the whole run, after the command line's conventions.
// With no argument the program runs; --phaseurs shows the chain of phasors
// beside the picture; --plein-ecran starts in full screen; --help and
// --version explain; anything else is refused rather than silently ignored.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "display/scan.h"
#include "display/views.h"
#include "platform/common/system_error.h"
#include "platform/common/utf8.h"
#include "platform/sdl/desktop.h"

namespace {

constexpr char usage[] =
    "Utilisation\u00a0: diffraction [--phaseurs] [--plein-ecran] [--help | --version]\n"
    "\n"
    "Simule la diffraction d'une lumière monochromatique (0,00055\u00a0mm) par une\n"
    "ouverture circulaire de 1\u00a0mm de diamètre, observée à 100\u00a0000\u00a0mm\u00a0: colonne par\n"
    "colonne, le programme additionne les phaseurs de 943 points de l'ouverture et\n"
    "trace l'amplitude et l'intensité de la lumière sur l'écran d'observation. Le\n"
    "balayage dure environ 6\u00a0secondes.\n"
    "\n"
    "  --phaseurs        montre aussi à droite la somme des phaseurs d'une colonne\u00a0:\n"
    "                    pendant le balayage, celle qui vient d'être calculée, puis\n"
    "                    celle que l'on montre sur la figure (souris ou toucher)\n"
    "  -f, --plein-ecran commence en plein écran (pour un projecteur)\n"
    "\n"
    "Touches\u00a0:\n"
    "  Échap          termine le programme immédiatement\n"
    "  autre touche   arrête le balayage après la colonne en cours\n"
    "  Alt+Entrée     plein écran, ou retour à la fenêtre\n"
    "Un clic ou un toucher sur la figure agit comme une touche.\n"
    "Au message «\u202fAppuyer sur une touche pour sortir.\u202f», une touche termine le\n"
    "programme (Maj, Ctrl ou Alt seule quand on l'appuie et la relâche seule).\n"
    "\n"
    "Entrée standard\u00a0: si c'est un fichier, un tube ou une socket, chaque lecture\n"
    "du clavier en lit un octet (27 est Échap), et sa fin termine le programme.\n"
    "\n"
    "Codes de retour\u00a0:\n"
    "  0         fin normale, Échap, fin de l'entrée, fenêtre fermée\n"
    "  1         l'aide ou la version n'a pas pu \u00eatre \u00e9crite\n"
    "  2         argument inconnu\n"
    "  5         aucun affichage, ou affichage perdu\n"
    "  6, 11     erreur arithmétique (ne se produit pas avec ce montage)\n"
    "  130, 143  interrompu par SIGINT ou SIGTERM\n"
    "\n"
    "Guide de l'enseignant\u00a0: " DIFFRACTION_GUIDE_PAGE "\n";

// The status when --help or --version cannot be written.
constexpr int write_failed = 1;

// Flushes standard output; false, after a French sentence, when what was
// written there did not all arrive.
bool write_out() {
  errno = 0;
  int error = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) error = errno ? errno : EIO;
  if (error == 0) return true;
  std::fprintf(stderr, "diffraction\u00a0: impossible d'\u00e9crire sur la sortie standard\u00a0: %s\n",
               platform::system_error_text(error).c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // A write to a closed pipe (diffraction --help | head -1) fails quietly.
  std::signal(SIGPIPE, SIG_IGN);
  bool help = false, version = false, phasors = false, full_screen = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      help = true;
    } else if (!std::strcmp(argv[i], "--version")) {
      version = true;
    } else if (!std::strcmp(argv[i], "--phaseurs")) {
      phasors = true;
    } else if (!std::strcmp(argv[i], "--plein-ecran") || !std::strcmp(argv[i], "-f")) {
      full_screen = true;
    } else {
      // Quoted: an argument could hold escape sequences, or be megabytes long.
      std::fprintf(stderr,
                   "diffraction\u00a0: argument inconnu %s.\n"
                   "Pour en savoir plus\u00a0: diffraction --help\n",
                   platform::in_guillemets(argv[i]).c_str());
      return 2;
    }
  }
  if (help || version) {
    if (help)
      std::fputs(usage, stdout);
    else
      std::printf("diffraction %s\n", DIFFRACTION_VERSION);
    return write_out() ? 0 : write_failed;
  }
  if (phasors) sdl_platform::desktop().add_view(display::find_view("chain"));
  if (full_screen) sdl_platform::desktop().start_full_screen();
  display::run_observed_program(
      [](const display::RunProgress& progress) { sdl_platform::desktop().observe(progress); });
}
