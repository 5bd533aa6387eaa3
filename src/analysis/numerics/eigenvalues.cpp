#include <Eigen/Eigenvalues>

#include "analysis/numerics/state_matrix.h"

namespace norvek::analysis {
namespace {

// Fixed-size solvers. A third-order loop's block is solved as 3×3: the
// fourth state, idle, would add a root at -1.
template <int N>
std::vector<std::complex<double>> solve(const Eigen::Matrix<double, N, N>& a) {
  const Eigen::EigenSolver<Eigen::Matrix<double, N, N>> solver(a, false);
  const auto& values = solver.eigenvalues();
  return {values.begin(), values.end()};
}

}  // namespace

std::vector<std::complex<double>> eigenvalues(const Eigen::Matrix4d& a, int order) {
  if (order == 4) return solve<4>(a);
  return solve<3>(a.topLeftCorner<3, 3>());
}

}  // namespace norvek::analysis
