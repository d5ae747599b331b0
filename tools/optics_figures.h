// The guide's figures of the slit beside the disc and of two sources, drawn
// by the views' own code for the snapshot tool.
#ifndef DIFFRACTION_TOOLS_OPTICS_FIGURES_H
#define DIFFRACTION_TOOLS_OPTICS_FIGURES_H

#include <string>

namespace tools {

// The slit's chain beside the disc's at `hundredths` of lambda/a (0 to
// 300), as the view shows it. The tool's exit status: 0, or write_failed
// after a sentence on standard error.
int write_slit_and_disc(const std::string& out, int hundredths);
// The explorer's profile of the slit beside the disc's, at its default
// set-up (the program's) and scale, 800 x 300.
int write_slit_profile(const std::string& out);
// Two equal sources through the eye's 2,3 mm pupil, `hundredths` of the
// Rayleigh separation apart (0 to 300), 800 x 440.
int write_two_sources(const std::string& out, int hundredths);

}  // namespace tools

#endif
