// The screen, which may use the calculation.
#pragma once

#include "calc/synthesis.h"
