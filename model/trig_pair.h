// Two vector registers side by side as one vector of twice the lanes, each
// operation done on both halves in turn. GCC 12 takes a vector type of 128
// bytes through memory, a store and a load around every operation; a pair
// of 64-byte registers stays in registers, and its two independent chains
// of operations keep the processor's units busy where one register's chain
// of dependent operations leaves them waiting.
#ifndef DIFFRACTION_MODEL_TRIG_PAIR_H
#define DIFFRACTION_MODEL_TRIG_PAIR_H

#include <cstddef>
#include <type_traits>
#include <utility>

namespace model::trig::kernel {

// H: a vector type of GCC's vector extensions (double or std::int64_t
// lanes).
template <class H>
struct Pair {
  using Half = H;
  using Element = std::remove_cvref_t<decltype(std::declval<H&>()[0])>;
  static constexpr std::size_t half_lanes = sizeof(H) / sizeof(Element);

  H low, high;

  // Lane i's value.
  [[gnu::always_inline]] Element operator[](std::size_t i) const {
    return i < half_lanes ? low[i] : high[i - half_lanes];
  }
  [[gnu::always_inline]] Pair& operator&=(const Pair& other) {
    low &= other.low;
    high &= other.high;
    return *this;
  }
};

template <class V>
inline constexpr bool is_pair = false;
template <class H>
inline constexpr bool is_pair<Pair<H>> = true;

// The pair of two halves, whatever their type (a comparison's lanes are
// integers).
template <class H>
[[gnu::always_inline]] inline Pair<H> pair_of(H low, H high) {
  return {low, high};
}

template <class H>
[[gnu::always_inline]] inline auto operator-(const Pair<H>& a) {
  return pair_of(-a.low, -a.high);
}

// Each binary operator on two pairs, on a pair and a lane's value (the
// value in every lane), and on a value and a pair.
#define DIFFRACTION_PAIR_OPERATOR(OP)                                                             \
  template <class H>                                                                              \
  [[gnu::always_inline]] inline auto operator OP(const Pair<H>& a, const Pair<H>& b) {            \
    return pair_of(a.low OP b.low, a.high OP b.high);                                             \
  }                                                                                               \
  template <class H>                                                                              \
  [[gnu::always_inline]] inline auto operator OP(const Pair<H>& a, typename Pair<H>::Element b) { \
    return pair_of(a.low OP b, a.high OP b);                                                      \
  }                                                                                               \
  template <class H>                                                                              \
  [[gnu::always_inline]] inline auto operator OP(typename Pair<H>::Element a, const Pair<H>& b) { \
    return pair_of(a OP b.low, a OP b.high);                                                      \
  }
DIFFRACTION_PAIR_OPERATOR(+)
DIFFRACTION_PAIR_OPERATOR(-)
DIFFRACTION_PAIR_OPERATOR(*)
DIFFRACTION_PAIR_OPERATOR(&)
DIFFRACTION_PAIR_OPERATOR(^)
DIFFRACTION_PAIR_OPERATOR(==)
DIFFRACTION_PAIR_OPERATOR(<=)
DIFFRACTION_PAIR_OPERATOR(>=)
#undef DIFFRACTION_PAIR_OPERATOR

template <class H>
[[gnu::always_inline]] inline Pair<H> operator<<(const Pair<H>& a, int bits) {
  return {a.low << bits, a.high << bits};
}
template <class H>
[[gnu::always_inline]] inline Pair<H> operator>>(const Pair<H>& a, int bits) {
  return {a.low >> bits, a.high >> bits};
}

}  // namespace model::trig::kernel

#endif
