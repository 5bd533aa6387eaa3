// The variation of a network's parts, which may use the loop.
#pragma once

#include "analysis/loop/network.h"
