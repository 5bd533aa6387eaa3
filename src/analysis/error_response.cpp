#include "analysis/error_response.h"

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>
#include <unsupported/Eigen/MatrixFunctions>

namespace norvek::analysis {
namespace {

template <int N>
std::vector<std::complex<double>> eigenvalues(const Eigen::Matrix<double, N, N>& a) {
  const Eigen::EigenSolver<Eigen::Matrix<double, N, N>> solver(a, false);
  const auto& values = solver.eigenvalues();
  return {values.begin(), values.end()};
}

}  // namespace

ErrorResponse::ErrorResponse(const LoopModel& m, double w0) : w0_(w0) {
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

  a_ = Matrix::Zero();
  for (int i = 0; i + 1 < n; ++i) a_(i, i + 1) = 1;
  for (int k = 0; k < n; ++k) a_(n - 1, k) = -den_[k];
  if (n == 3) a_(3, 3) = -1;  // the idle fourth state
  b_ = Vector::Zero();
  b_(n - 1) = 1;
  ce_ = Row::Zero();
  ctheta_ = Row::Zero();
  for (int k = 0; k < n; ++k) ce_(k) = num_[k];
  // ∫e has the numerator of E divided by p; E's has no constant term.
  for (int k = 0; k + 1 < n; ++k) ctheta_(k) = num_[k + 1];

  if (n == 4) {
    poles_ = eigenvalues<4>(a_);
  } else {
    poles_ = eigenvalues<3>(a_.topLeftCorner<3, 3>());
  }
  std::sort(poles_.begin(), poles_.end(), [](auto x, auto y) {
    return x.real() != y.real() ? x.real() < y.real() : x.imag() < y.imag();
  });
}

bool ErrorResponse::stable() const {
  return std::all_of(poles_.begin(), poles_.end(), [](auto p) { return p.real() < 0; });
}

double ErrorResponse::error(double t) const {
  const Matrix step = (a_ * (t * w0_)).exp();
  return ce_ * step * b_;
}

double ErrorResponse::errorIntegral(double t) const {
  const Matrix step = (a_ * (t * w0_)).exp();
  return double(ctheta_ * step * b_) / w0_;
}

}  // namespace norvek::analysis
