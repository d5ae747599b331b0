// The desktop program: the whole run, after the command line's conventions.
// With no argument the program runs; --help and --version explain; anything
// else is refused rather than silently ignored.
#include <csignal>
#include <cstdio>
#include <cstring>

#include "display/scan.h"

namespace {

constexpr char usage[] =
    "Utilisation : diffraction [--help | --version]\n"
    "\n"
    "Simule la diffraction d'une lumi\xc3\xa8re monochromatique (0,00055 mm) par une ouverture\n"
    "circulaire de 1 mm, observ\xc3\xa9" "e \xc3\xa0 100 000 mm : colonne par colonne, le programme\n"
    "additionne les phaseurs de 943 points de l'ouverture et trace l'amplitude et\n"
    "l'intensit\xc3\xa9 de la lumi\xc3\xa8re sur l'\xc3\xa9" "cran. Le balayage dure environ 6 secondes.\n"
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
  if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    std::fputs(usage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (argc == 2 && !std::strcmp(argv[1], "--version")) {
    std::printf("diffraction %s\n", DIFFRACTION_VERSION);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (argc > 1) {
    std::fprintf(stderr,
                 "diffraction : argument inconnu \xc2\xab %s \xc2\xbb.\n"
                 "Pour en savoir plus : diffraction --help\n",
                 argv[1]);
    return 2;
  }
  display::run_program();
}
