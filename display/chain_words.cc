#include "display/chain_words.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace display {

std::string french_number(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  std::replace(out.begin(), out.end(), '.', ',');
  return out;
}

std::string chain_title(ChainOrder order) {
  return order == ChainOrder::by_phase
             ? "Somme des phaseurs, dans l'ordre de leurs phases"
             : "Somme des phaseurs, dans l'ordre du calcul (anneau par anneau)";
}

std::string chain_place(int column, double offset, int rings, int ring_count) {
  std::string text = "Colonne " + std::to_string(column) + " : " + french_number(offset, 2) +
                     " mm de l'axe";
  if (rings < ring_count)
    text += ", " + std::to_string(rings) + " anneaux sur " + std::to_string(ring_count);
  return text;
}

std::string chain_amplitude(double amplitude, std::size_t phasors) {
  return "Amplitude (flèche blanche) : " + french_number(amplitude, 1) + " sur " +
         std::to_string(phasors);
}

std::string chain_scale(double length) {
  const std::string number =
      length >= 1 ? std::to_string(static_cast<long>(length)) : french_number(length, 1);
  return "longueur de " + number + " phaseur" + (length > 1 ? "s" : "") + " (un phaseur = 1)";
}

std::string chain_colour_key() {
  return "Couleur : place du point dans l'ouverture, de gauche (bleu) à droite (magenta)";
}

std::string describe_chain(const model::OpticalSetup& setup, int column, int rings) {
  const Chain chain = chain_of(setup, column, rings, ChainOrder::by_phase);
  const double offset = model::column_offset(setup, static_cast<std::int16_t>(column));
  std::string shape;
  switch (shape_of(chain)) {
    case ChainShape::straight:
      shape = "la chaîne est presque droite";
      break;
    case ChainShape::closed:
      shape = "la chaîne se referme presque";
      break;
    case ChainShape::arc:
      shape = "la chaîne se courbe en arc";
      break;
    case ChainShape::coiled:
      shape = "la chaîne s'enroule sur " + french_number(chain.turns, 1) + " tour" +
              (chain.turns >= 2 ? "s" : "");
      break;
  }
  return "Colonne " + std::to_string(column) + ", " + french_number(offset, 1) + " mm : " +
         shape + ", amplitude " + french_number(chain.amplitude, 1) + " sur " +
         std::to_string(chain.phasors.size());
}

}  // namespace display
