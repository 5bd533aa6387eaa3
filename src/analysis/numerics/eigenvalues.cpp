#include <Eigen/Eigenvalues>

#include "analysis/numerics/state_matrix.h"

namespace norvek::analysis {

// One solver for both orders, sized at run time up to 4×4 on the stack:
// each instantiation of Eigen's solver costs seconds and hundreds of
// megabytes to compile. A third-order loop's block is solved as 3×3: the
// fourth state, idle, would add a root at -1.
std::vector<std::complex<double>> eigenvalues(const Eigen::Matrix4d& a, int order) {
  using Block = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, 4, 4>;
  const Eigen::EigenSolver<Block> solver(a.topLeftCorner(order, order), false);
  const auto& values = solver.eigenvalues();
  return {values.begin(), values.end()};
}

}  // namespace norvek::analysis
