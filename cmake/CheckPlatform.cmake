# The calculation rounds every step from an extended-precision value with a
# 64-bit significand. On x86-64 that is `long double`; elsewhere it may be a
# plain double or a 113-bit quad, and the results would differ in the last bit.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
  #include <limits>
  static_assert(std::numeric_limits<long double>::digits == 64);
  static_assert(std::numeric_limits<long double>::is_iec559);
  int main() { return 0; }
]=] NORVEK_LONG_DOUBLE_IS_EXTENDED)
if(NOT NORVEK_LONG_DOUBLE_IS_EXTENDED)
  message(FATAL_ERROR
    "norvek needs `long double` with a 64-bit significand (x87 extended "
    "precision, as on x86-64 Linux). This compiler or platform does not "
    "provide it, so the results could not be bit-exact.")
endif()
