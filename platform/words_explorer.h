// More of the explorer's words (platform/words.h has its others), in one
// language, chosen as words.h's are: each language is one file,
// platform/words_explorer_LANGUAGE.cc, that defines `explorer_words`. They
// are the shorter forms of the views' texts, drawn where a canvas is too
// narrow for the full ones (a phone's), and the notes on a view or a scale
// that the page's address gives out of range.
#ifndef DIFFRACTION_PLATFORM_WORDS_EXPLORER_H
#define DIFFRACTION_PLATFORM_WORDS_EXPLORER_H

#include "platform/words.h"

namespace platform {

struct ExplorerWords {
  // The shorter forms, each as its full form in Words::Explorer or
  // OpticsWords says, from the longer to the shorter.
  struct Narrow {
    const char* amplitude_title;
    const char* intensity_title;
    // Where the profile has no row for the axes' names: both in one, the
    // angle's scale above the box and the position's below.
    const char* axes;
    // {1} a distance on the screen in mm.
    Pattern<1> first_dark;
    Pattern<1> distance;  // the distance alone
    const char* no_dark;
    // {1} the display, {2} the exposure; then the exposure alone.
    Pattern<2> rings_title;
    Pattern<1> rings_exposure;
    const char* chain_title;
    const char* slit_title;
    Pattern<1> slit_zero;
    Pattern<1> disc_zero;
    const char* source_image_title;
    const char* source_profile_title;
  } narrow;

  // The address's view, not one of the views: {1} what it gave, quoted,
  // {2} the view shown.
  Pattern<2> unknown_view;
  // The view that note says is kept, the explorer's own.
  const char* default_view;
  // The scale's name, as its notes begin (out_of_range and not_a_number
  // of Words::Explorer).
  const char* scale;
};

extern const ExplorerWords explorer_words;

}  // namespace platform

#endif
