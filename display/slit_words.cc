#include "display/slit_words.h"

#include <cmath>

#include "display/decimal_text.h"
#include "platform/words.h"
#include "platform/words_optics.h"

namespace display {

namespace {

constinit const platform::OpticsWords::Slit& words = platform::optics_words.slit;

std::string percent(const model::ApertureChain& chain) {
  return decimal_text(100 * chain.fraction(), 1);
}

// Whether the turns, as written to the hundredth, take the plural: 1,996
// turns are written « 2,00 tours ».
bool turns_plural(const model::ApertureChain& chain) {
  return platform::words.plural(std::round(chain.turns * 100) / 100);
}

std::string spread(const model::ApertureChain& chain) {
  return platform::fill(turns_plural(chain) ? words.spread_plural : words.spread,
                        decimal_text(chain.turns, 2));
}

// The angle as the view shows it, to the hundredth.
bool shown_as(double angle, double value) { return std::fabs(angle - value) < 0.005; }

std::string state(const model::ApertureChain& chain) {
  const std::string turns = decimal_text(chain.turns, 2);
  const bool plural = turns_plural(chain);
  if (chain_closes(chain))
    return platform::fill(plural ? words.closed_plural : words.closed, turns, percent(chain));
  return platform::fill(plural ? words.open_plural : words.open, turns, percent(chain));
}

}  // namespace

bool chain_closes(const model::ApertureChain& chain) { return chain.fraction() < 0.01; }

std::string slit_title() { return words.title; }

std::string slit_angle(double angle) { return platform::fill(words.angle, decimal_text(angle, 2)); }

std::string angle_mark(double angle) {
  return decimal_text(angle, angle == std::floor(angle) ? 0 : 2);
}

SlitLabels slit_labels(const model::SlitAndDisc& both) {
  SlitLabels labels;
  labels.slit_name = words.slit_name;
  labels.disc_name = words.disc_name;
  labels.slit_spread = spread(both.slit);
  labels.disc_spread = spread(both.disc);
  labels.slit_amplitude = platform::fill(words.amplitude, percent(both.slit));
  labels.disc_amplitude = platform::fill(words.amplitude, percent(both.disc));
  labels.same_scale = words.same_scale;
  if (shown_as(both.angle, 1.0))
    labels.remark = platform::fill(words.at_slit_zero, decimal_text(100 * both.disc.fraction(), 0));
  else if (shown_as(both.angle, disc_first_zero))
    labels.remark = words.at_disc_zero;
  else
    labels.remark = words.elsewhere;
  return labels;
}

std::string describe_slit_and_disc(const model::SlitAndDisc& both) {
  return platform::fill(words.description, decimal_text(both.angle, 2), state(both.slit),
                        state(both.disc));
}

}  // namespace display
