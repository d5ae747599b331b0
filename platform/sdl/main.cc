// The desktop program: the whole run, after the command line's conventions.
// With no argument the program runs; --phaseurs shows the chain of phasors
// beside the picture; --help and --version explain; anything else is refused
// rather than silently ignored.
#include <csignal>
#include <cstdio>
#include <cstring>

#include "display/chain_view.h"
#include "display/scan.h"
#include "platform/sdl/desktop.h"

namespace {

constexpr char usage[] =
    "Utilisation : diffraction [--phaseurs] [--help | --version]\n"
    "\n"
    "Simule la diffraction d'une lumi\xc3\xa8re monochromatique (0,00055 mm) par une ouverture\n"
    "circulaire de 1 mm, observ\xc3\xa9" "e \xc3\xa0 100 000 mm : colonne par colonne, le programme\n"
    "additionne les phaseurs de 943 points de l'ouverture et trace l'amplitude et\n"
    "l'intensit\xc3\xa9 de la lumi\xc3\xa8re sur l'\xc3\xa9" "cran. Le balayage dure environ 6 secondes.\n"
    "\n"
    "  --phaseurs     montre aussi, \xc3\xa0 droite, la somme des phaseurs d'une colonne :\n"
    "                 pendant le balayage, celle qui vient d'\xc3\xaatre calcul\xc3\xa9" "e, puis\n"
    "                 celle que l'on montre sur la figure (souris ou toucher)\n"
    "\n"
    "Touches :\n"
    "  \xc3\x89" "chap          termine le programme imm\xc3\xa9" "diatement\n"
    "  autre touche   arr\xc3\xaate le balayage apr\xc3\xa8s la colonne en cours\n"
    "  Alt+Entr\xc3\xa9" "e     plein \xc3\xa9" "cran, ou retour \xc3\xa0 la fen\xc3\xaatre\n"
    "Au message \xc2\xab Appuyer sur une touche pour sortir. \xc2\xbb, une touche termine\n"
    "(Maj, Ctrl ou Alt seule si elle est press\xc3\xa9" "e et rel\xc3\xa2" "ch\xc3\xa9" "e seule).\n"
    "\n"
    "Entr\xc3\xa9" "e standard : si c'est un fichier, un tube ou une socket, chaque lecture du\n"
    "clavier en lit un octet (27 est \xc3\x89" "chap), et sa fin termine le programme.\n"
    "\n"
    "Codes de retour :\n"
    "  0         fin normale, \xc3\x89" "chap, fin de l'entr\xc3\xa9" "e, fen\xc3\xaatre ferm\xc3\xa9" "e\n"
    "  2         argument inconnu\n"
    "  5         aucun affichage, ou affichage perdu\n"
    "  6, 11     faute arithm\xc3\xa9tique (ne se produit pas avec ce montage)\n"
    "  130, 143  interrompu par SIGINT ou SIGTERM\n"
    "\n"
    "Guide de l'enseignant : share/doc/diffraction/guide/ dans le dossier d'installation.\n";

}  // namespace

int main(int argc, char** argv) {
  // A write to a closed pipe (diffraction --help | head -1) fails quietly.
  std::signal(SIGPIPE, SIG_IGN);
  bool help = false, version = false, phasors = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      help = true;
    } else if (!std::strcmp(argv[i], "--version")) {
      version = true;
    } else if (!std::strcmp(argv[i], "--phaseurs")) {
      phasors = true;
    } else {
      std::fprintf(stderr,
                   "diffraction : argument inconnu \xc2\xab %s \xc2\xbb.\n"
                   "Pour en savoir plus : diffraction --help\n",
                   argv[i]);
      return 2;
    }
  }
  if (help) {
    std::fputs(usage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (version) {
    std::printf("diffraction %s\n", DIFFRACTION_VERSION);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  static display::ChainView chain;
  if (phasors) sdl_platform::desktop().set_side_view(&chain);
  display::run_program();
}
