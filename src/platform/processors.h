// How many processors this process may run on, for the default number of
// threads of a sweep, an optimisation or a set of runs.
#pragma once

namespace norvek {

// The processors of this process's CPU affinity mask, or the machine's
// where that is unknown; at least 1.
unsigned availableProcessors();

}  // namespace norvek
