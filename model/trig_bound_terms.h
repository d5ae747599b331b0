// The derivation of the fast path's error bound (model/trig_kernels.h),
// term by term, for model/trig_bound_check.cc: real numbers of MPFR, and
// each coefficient of the bound as its parts add up.
#ifndef DIFFRACTION_MODEL_TRIG_BOUND_TERMS_H
#define DIFFRACTION_MODEL_TRIG_BOUND_TERMS_H

#include <mpfr.h>

namespace model::trig::bound {

// A real number to 320 bits. Its operations round to nearest, or upward
// once upward() is called: then every bound built of positive terms is an
// upper bound.
class Real {
 public:
  Real(double v = 0);
  Real(int v) : Real(static_cast<double>(v)) {}
  Real(const Real& other);
  Real& operator=(const Real& other);
  ~Real();

  static void upward();
  static Real power(int exponent);  // 2^exponent
  static Real pi();
  static Real max(const Real& a, const Real& b);

  friend Real operator+(const Real& a, const Real& b);
  friend Real operator-(const Real& a, const Real& b);
  friend Real operator*(const Real& a, const Real& b);
  friend Real operator/(const Real& a, const Real& b);
  Real magnitude() const;
  Real square() const { return *this * *this; }
  Real sin() const;
  Real cos() const;
  Real truncated(int bits) const;  // the bits below 2^-bits cleared
  double nearest() const;          // the double nearest
  double up() const;               // the least double at or above
  double down() const;             // the greatest double at or below

 private:
  mpfr_t value_;
};

Real pi();
Real eps();  // 2^-53

// What the reduction's check finds, for the bound.
struct Reduction {
  Real p4;             // |p4|
  Real step_rest;      // |pi/512 - (p1 + p2 + p3 + p4)|
  Real step_error_12;  // |pi/512 - (p1 + p2)|
  Real k_max;          // |k| at most
  Real r_max;          // |x - k pi/512| at most
  // The parts of the fused reduction: |q2|, |q3|, |pi/512 - q1| and
  // |pi/512 - (q1 + q2 + q3)|.
  Real q2, q3, q_error_1, q_rest;
};

// The bound's coefficients as derived, and the premises of its steps.
struct Terms {
  Real yu, l4, w, rt2, rh, r_fixed, r_per_k, growth;
  Real r_fixed_fused, r_per_k_fused;  // the same two of the fused reduction
  Real rh_max;                        // |rh| at most
  Real low_over_w;                    // |low| / |w| at most
  Real yh_over_w;                     // |Yh| / |w| at most, where Yh is not 0
};

Terms derive(const Reduction& reduction, const Real& table_error);

}  // namespace model::trig::bound

#endif
