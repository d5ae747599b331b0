// The sentences of the optics views beside the program's chain: the slit
// beside the disc (display/slit_view.h) and two sources through a disc
// (display/two_source_words.h), in one language, as platform/words.h is:
// each language is one file, platform/words_optics_LANGUAGE.cc, that
// defines `optics_words`, chosen by the same DIFFRACTION_LANGUAGE.
//
// "λ" in a line drawn on the 16-colour screen is drawn by the view itself
// (the screen's font has Latin-1 alone).
#ifndef DIFFRACTION_PLATFORM_WORDS_OPTICS_H
#define DIFFRACTION_PLATFORM_WORDS_OPTICS_H

#include "platform/words.h"

namespace platform {

struct OpticsWords {
  struct Slit {
    // The first row, the second ({1} the angle in lambda/a), the third.
    const char* title;
    Pattern<1> angle;
    // Over each chain.
    const char* slit_name;
    const char* disc_name;
    // Under each: {1} the phases' spread in turns (singular, plural), then
    // {1} the resultant in % of the central one.
    Pattern<1> spread;
    Pattern<1> spread_plural;
    Pattern<1> amplitude;
    const char* same_scale;
    // The last row: at lambda/a ({1} the disc's resultant in % of its
    // central one), at the disc's first zero, elsewhere.
    Pattern<1> at_slit_zero;
    const char* at_disc_zero;
    const char* elsewhere;
    // For screen readers: {1} the angle, {2} the slit's chain, {3} the
    // disc's, each a state below.
    Pattern<3> description;
    // A chain's state: {1} its turns, {2} its resultant in % (singular,
    // plural).
    Pattern<2> closed;
    Pattern<2> closed_plural;
    Pattern<2> open;
    Pattern<2> open_plural;
  } slit;

  // The explorer's profile of the slit beside the disc's.
  struct SlitProfile {
    const char* title;
    // Beside the marks: {1} a distance on the screen in mm.
    Pattern<1> slit_zero;
    Pattern<1> disc_zero;
    const char* too_much;
  } slit_profile;

  struct TwoSources {
    // The view's title: {1} the instrument, {2} its target.
    Pattern<2> title;
    // The instruments, in the order of model::Instrument: {1} the eye's
    // pupil in mm.
    Pattern<1> eye;
    const char* refractor_60;
    const char* telescope_200;
    const char* space_telescope;
    // The targets, in the order of model::Target, with their separations.
    const char* targets[9];
    // What the slider chose, not a target.
    const char* chosen;
    const char* image_title;
    const char* profile_title;
    // {1} the fainter source's brightness over the brighter's.
    Pattern<1> ratio;
    // Bad input brought into range: {1} the value used.
    Pattern<1> separation_held;
    Pattern<1> separation_not_number;
    Pattern<1> ratio_held;
    Pattern<1> ratio_not_number;
    // The verdicts, each naming its criterion.
    const char* separated;
    const char* just_separated;
    const char* merged;
    // Merged by Rayleigh's criterion, yet with a dip: the verdict with
    // Sparrow's limit.
    const char* dip_still_seen;
    // {1} the trough in % of the lower peak, {2} the dip, 100 minus that.
    Pattern<2> dip;
    const char* no_dip;
    // {1} in units of 1,22 lambda/D, {2} the angle in mrad or µrad, {3}
    // in minutes and seconds of arc, as below; {1} the target beyond the
    // view's 3, shown at 3.
    Pattern<3> separation;
    // {1} an angle in mrad, or in µrad below 0,1 mrad.
    Pattern<1> milliradians;
    Pattern<1> microradians;
    // {1} whole minutes of arc and {2} seconds, or {1} minutes alone (no
    // seconds left), or {1} seconds alone (below a minute).
    Pattern<2> minutes_seconds;
    Pattern<1> minutes;
    Pattern<1> seconds;
    Pattern<1> beyond;
    // For screen readers: {1} the title, {2} the separation, {3} the dip,
    // {4} the verdict.
    Pattern<4> description;
    // The keys of the two-source page, in one line, and the way to the
    // next page on every page.
    const char* keys;
    const char* next_page;
  } two_sources;
};

extern const OpticsWords optics_words;

}  // namespace platform

#endif
