// The y axes of the loop-analysis page's plots, fitted to its text rows.
// Each area runs from the centre of one text row to that of another, and
// its axis is widened so that its grid lines fall on row centres, where the
// numbers beside them read as theirs.
#pragma once

#include <optional>
#include <span>

#include "plot/plot_model.h"

namespace norvek {

// A linear axis over what the panel shows on y (its curves and markers) in
// exactly `rows` steps, the first of `steps` that covers it; the panel's
// own axis where none does.
Axis linearAxisOnRows(const Panel& panel, int rows, std::span<const double> steps);

// A log axis of whole decades over `rows` rows: as many whole rows per
// decade as fit, and the rows left over as decades split between both ends
// (the odd one on top), or a fraction of one on top where fewer rows are
// left than a decade takes. The axis as it is where its decades do not fit
// (more of them than rows) or its ends are not decades.
Axis logAxisOnRows(const Axis& axis, int rows);

// The Bode plot's |G| and phase panels and the step plot's |frequency
// error| as the page draws them.
void fitAxesToRows(Plot& bode, std::optional<Plot>& step);

}  // namespace norvek
