// Weights of the check, counted in half tons, the finest step any rule uses.
#pragma once

namespace talvrin::rules {
using HalfTons = long long;
}  // namespace talvrin::rules
