// A loop header that reaches up to the variation of its parts.
#pragma once

#include "analysis/variation/corners.h"
