// Adaptive quadrature of a vector of integrands at once.
//
// Written here because the analysis layer may use only Eigen and the
// standard library, and Eigen has no quadrature.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace norvek::analysis {

template <std::size_t N>
using Components = std::array<double, N>;

template <std::size_t N>
struct Quadrature {
  Components<N> integrals{};
  double error = 0;  // estimated, summed over the components
  bool converged = false;
  int evaluations = 0;
};

namespace detail {

// The 15-point Gauss–Kronrod rule and the 7-point Gauss rule inside it, on
// [−1, 1]: the nodes ±x[i] (x[7] = 0); the Gauss nodes are the odd ones.
inline constexpr double kKronrodNodes[8] = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
inline constexpr double kKronrodWeights[8] = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
inline constexpr double kGaussWeights[4] = {
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

template <std::size_t N>
struct Piece {
  double a, b;
  Components<N> value;
  double error;
};

template <std::size_t N, typename F>
Piece<N> kronrod(F& f, double a, double b) {
  const double mid = (a + b) / 2, half = (b - a) / 2;
  Components<N> k{}, g{};
  const auto add = [&](int i, const Components<N>& y) {
    for (std::size_t c = 0; c < N; ++c) {
      k[c] += kKronrodWeights[i] * y[c];
      if (i % 2) g[c] += kGaussWeights[i / 2] * y[c];
    }
  };
  for (int i = 0; i < 7; ++i) {
    add(i, f(mid - half * kKronrodNodes[i]));
    add(i, f(mid + half * kKronrodNodes[i]));
  }
  add(7, f(mid));
  Piece<N> p{a, b, {}, 0};
  for (std::size_t c = 0; c < N; ++c) {
    p.value[c] = k[c] * half;
    p.error += std::abs((k[c] - g[c]) * half);
  }
  return p;
}

}  // namespace detail

// ∫ f over [breaks.front(), breaks.back()] for f(x) → Components<N>, with
// each span between consecutive breaks (increasing) a piece of its own, so a
// kink at a break costs nothing. The piece of largest error is halved until
// the error of the sum of the components, estimated as the difference of the
// Kronrod and Gauss results (which bounds the far smaller error of the
// Kronrod one), is at most relTol times the magnitude of that sum, or the
// pieces number maxPieces (then not converged).
template <std::size_t N, typename F>
Quadrature<N> integrateAdaptive(F&& f, std::span<const double> breaks, double relTol,
                                std::size_t maxPieces = 2000) {
  using Piece = detail::Piece<N>;
  const auto byError = [](const Piece& x, const Piece& y) { return x.error < y.error; };
  Quadrature<N> q;
  std::vector<Piece> heap;
  const auto add = [&](double a, double b) {
    const Piece p = detail::kronrod<N>(f, a, b);
    q.evaluations += 15;
    heap.push_back(p);
    std::push_heap(heap.begin(), heap.end(), byError);
    for (std::size_t c = 0; c < N; ++c) q.integrals[c] += p.value[c];
    q.error += p.error;
  };
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) add(breaks[i], breaks[i + 1]);

  // Running sums steer the halving; the result is summed afresh at the end.
  const auto magnitude = [&] {
    double sum = 0;
    for (const double v : q.integrals) sum += v;
    return std::abs(sum);
  };
  while (!heap.empty() && heap.size() < maxPieces && q.error > relTol * magnitude()) {
    std::pop_heap(heap.begin(), heap.end(), byError);
    const Piece worst = heap.back();
    heap.pop_back();
    for (std::size_t c = 0; c < N; ++c) q.integrals[c] -= worst.value[c];
    q.error -= worst.error;
    const double mid = (worst.a + worst.b) / 2;
    add(worst.a, mid);
    add(mid, worst.b);
  }
  q.integrals = {};
  q.error = 0;
  for (const Piece& p : heap) {
    for (std::size_t c = 0; c < N; ++c) q.integrals[c] += p.value[c];
    q.error += p.error;
  }
  q.converged = q.error <= relTol * magnitude();
  return q;
}

}  // namespace norvek::analysis
