// Why the disc's first dark ring lies at 1,22 lambda/a and the slit's at
// lambda/a: the chain of phasors of a slit of width a beside the chain of a
// disc of diameter a, at the same angle. The slit's samples are evenly
// spread across it, so at lambda/a its phasors turn evenly through one turn
// and close into a circle; the disc's samples crowd its middle (a chord is
// longest there), so at lambda/a its chain is not closed, and it closes only
// when the phases spread over about 1,22 turns.
//
// Angles are given in units of lambda/a: the angle t is the direction whose
// sine is t lambda/a, seen from the aperture's centre. Phases are in
// radians, as the program's sums form them; amplitudes in phasor lengths
// (a phasor is 1).
#ifndef DIFFRACTION_MODEL_SLIT_AND_DISC_H
#define DIFFRACTION_MODEL_SLIT_AND_DISC_H

#include <cstddef>
#include <vector>

#include "model/optical_setup.h"
#include "model/phasors.h"

namespace model {

// How a sample's path to the observation point is worked out.
enum class Paths {
  // The far field's phase alone, 2 pi x sin(theta) / lambda for a sample x
  // mm across the aperture: what the textbook's construction draws.
  linear,
  // The program's exact path over the set-up's screen distance: the
  // Fresnel number a^2 / (lambda L) then bends the chain a little.
  exact,
};

// One aperture's chain at one angle: the phasors in the order of their
// phases (head to tail they make the chain), and what the view says of it.
struct ApertureChain {
  std::vector<Phasor> phasors;
  double sum_sin = 0, sum_cos = 0;  // of the phasors, in their order
  double resultant = 0;             // the chain's start to its end
  double central = 0;               // the resultant on the axis: the phasors' count
  double turns = 0;                 // the phases' spread, in turns
  // The resultant as a fraction of the central one: 1 on the axis, 0 at a
  // dark fringe.
  double fraction() const { return central > 0 ? resultant / central : 0; }
};

// The largest angle the views show, in lambda/a.
inline constexpr double slit_angle_limit = 3.0;

// The program's set-up with its samples laid so that each ring stands in
// the middle of its band (rings at half a step, 1,5 steps...): a disc of
// exactly the set-up's diameter. The program's own pattern, its first ring
// at the centre, covers a disc 2 % narrower (radius 0,49 mm), whose dark
// ring lies 2 % farther out.
OpticalSetup disc_setup();

// The observation point's distance in mm from the axis on the set-up's
// screen in the direction `angle` (lambda/a, a the set-up's diameter).
double offset_at_angle(const OpticalSetup& setup, double angle);

// The slit of width a = setup.aperture_diameter, with `count` samples at
// the middles of equal strips across it, at `angle`.
ApertureChain slit_chain(const OpticalSetup& setup, std::size_t count, double angle, Paths paths);
// Its resultant alone (slit_chain's, without the central chain beside it).
double slit_resultant(const OpticalSetup& setup, std::size_t count, double angle, Paths paths);
// The disc of the set-up's samples, at `angle`.
ApertureChain disc_chain(const OpticalSetup& setup, double angle, Paths paths);

// The two chains at one angle, the slit with as many samples as the disc,
// so that both chains have the same length and the same scale.
struct SlitAndDisc {
  double angle = 0;  // lambda/a
  ApertureChain slit, disc;
};
SlitAndDisc slit_and_disc(const OpticalSetup& setup, double angle, Paths paths = Paths::exact);

}  // namespace model

#endif
