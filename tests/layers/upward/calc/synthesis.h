// A calculation header that reaches up to the screen.
#pragma once

#include "screen/page_view.h"
