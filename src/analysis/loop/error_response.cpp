#include "analysis/loop/error_response.h"

#include <algorithm>
#include <cmath>

#include "analysis/numerics/state_matrix.h"

namespace norvek::analysis {

ErrorResponse::ErrorResponse(const Network& net, const LoopModel& m, double w0) : w0_(w0) {
  const double K = m.K;
  const auto d = m.characteristic();
  const int n = m.A2 > 0 ? 4 : 3;
  // s = ω0·p; dividing by the leading coefficient makes D monic.
  const double lead = d[n] * std::pow(w0, n);
  den_.resize(n + 1);
  for (int k = 0; k <= n; ++k) den_[k] = d[k] * std::pow(w0, k) / lead;
  den_[n] = 1;
  // E's numerator s·(A2·s² + A1·s + A0), times ω0 for the change of time.
  const double numerator[] = {0, m.A0, m.A1, m.A2};
  num_.resize(n);
  for (int k = 0; k < n; ++k) num_[k] = w0 * numerator[k] * std::pow(w0, k) / lead;
  num_[n - 1] = 1;  // e(0+) = 1

  // States ω0·∫e, w1, w2 and w3: the voltages of C1, C2 and C3 times Kv/fh,
  // less 1. The pump current Ip·θ/2π is K·∫e·fh/Kv; the tuning node is that
  // of C3, or of C1 without the section, where C3 (if any) sits beside C1.
  const int tune = n == 4 ? 3 : 1;
  const double c1 = n == 4 ? net.C1 : net.C1 + (net.R3 == 0 ? net.C3 : 0);
  a_ = Matrix::Zero();
  a_(0, tune) = -1;
  a_(1, 0) = K / (c1 * w0 * w0);
  a_(1, 1) = -1 / (net.R2 * c1 * w0);
  a_(1, 2) = 1 / (net.R2 * c1 * w0);
  a_(2, 1) = 1 / (net.R2 * net.C2 * w0);
  a_(2, 2) = -a_(2, 1);
  if (n == 4) {
    a_(1, 1) -= 1 / (net.R3 * c1 * w0);
    a_(1, 3) = 1 / (net.R3 * c1 * w0);
    a_(3, 1) = 1 / (net.R3 * net.C3 * w0);
    a_(3, 3) = -a_(3, 1);
  } else {
    a_(3, 3) = -1;  // idle
  }
  b_ = Vector(0, -1, -1, n == 4 ? -1 : 0);
  ce_ = Row::Zero();
  ce_(tune) = -1;
  ctheta_ = Row(1, 0, 0, 0);

  // Voltages times √C (charges over √C) make the RC part of A symmetric, and
  // the scale of ∫e balances its two couplings: a stiff loop then has a
  // nearly normal A, whose exponential Eigen computes without losing the
  // slow modes to the fast ones.
  Vector scale(0, 1 / std::sqrt(c1), 1 / std::sqrt(net.C2), n == 4 ? 1 / std::sqrt(net.C3) : 1);
  scale(0) = std::sqrt(scale(tune) * scale(1) / a_(1, 0));
  a_ = scale.cwiseInverse().asDiagonal() * a_ * scale.asDiagonal();
  b_ = b_.cwiseQuotient(scale);
  ce_ = ce_.cwiseProduct(scale.transpose());
  ctheta_ = ctheta_.cwiseProduct(scale.transpose());

  poles_ = eigenvalues(a_, n);
  std::sort(poles_.begin(), poles_.end(), [](auto x, auto y) {
    return x.real() != y.real() ? x.real() < y.real() : x.imag() < y.imag();
  });
}

bool ErrorResponse::stable() const {
  return std::all_of(poles_.begin(), poles_.end(), [](auto p) { return p.real() < 0; });
}

double ErrorResponse::error(double t) const {
  const Matrix step = exponential(a_ * (t * w0_));
  return ce_ * step * b_;
}

double ErrorResponse::errorIntegral(double t) const {
  const Matrix step = exponential(a_ * (t * w0_));
  return double(ctheta_ * step * b_) / w0_;
}

}  // namespace norvek::analysis
