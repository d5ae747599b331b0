#include "display/chain_words.h"

#include <cstdint>

#include "display/decimal_text.h"
#include "platform/words.h"

namespace display {

namespace {

constinit const platform::Words::Chain& words = platform::words.chain;

}  // namespace

std::string chain_title(ChainOrder order) {
  return order == ChainOrder::by_phase ? words.title_by_phase : words.title_by_visit;
}

std::string chain_place(int column, double offset, int rings, int ring_count) {
  const std::string at = std::to_string(column), distance = decimal_text(offset, 2);
  if (rings < ring_count)
    return platform::fill(
        platform::words.plural(rings) ? words.place_in_part_plural : words.place_in_part, at,
        distance, std::to_string(rings), std::to_string(ring_count));
  return platform::fill(words.place, at, distance);
}

std::string chain_amplitude(double amplitude, std::size_t phasors) {
  return platform::fill(words.amplitude, decimal_text(amplitude, 1), std::to_string(phasors));
}

std::string chain_scale(double length) {
  // The bar is 1, 2 or 5 times a power of ten phasors: whole from 1 up.
  const std::string written =
      length >= 1 ? std::to_string(static_cast<long>(length)) : decimal_text(length, 1);
  return platform::fill(platform::words.plural(length) ? words.scale_plural : words.scale, written);
}

std::string chain_colour_key() { return words.colour_key; }

std::string describe_chain(const model::OpticalSetup& setup, int column, int rings) {
  const Chain chain = chain_of(setup, column, rings, ChainOrder::by_phase);
  const double offset = model::column_offset(setup, static_cast<std::int16_t>(column));
  std::string shape;
  switch (shape_of(chain)) {
    case ChainShape::straight: shape = words.straight; break;
    case ChainShape::closed:
      shape =
          platform::fill(platform::words.plural(chain.turns) ? words.closed_plural : words.closed,
                         decimal_text(chain.turns, 1));
      break;
    case ChainShape::arc: shape = words.arc; break;
    case ChainShape::coiled:
      shape =
          platform::fill(platform::words.plural(chain.turns) ? words.coiled_plural : words.coiled,
                         decimal_text(chain.turns, 1));
      break;
  }
  return platform::fill(words.description, std::to_string(column), decimal_text(offset, 1), shape,
                        decimal_text(chain.amplitude, 1), std::to_string(chain.phasors.size()));
}

}  // namespace display
