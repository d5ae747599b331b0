// What the sine and cosine give for one argument.
#ifndef DIFFRACTION_MODEL_TRIG_RESULT_H
#define DIFFRACTION_MODEL_TRIG_RESULT_H

namespace model::trig {

struct SinCos {
  double sin;
  double cos;
};

}  // namespace model::trig

#endif
