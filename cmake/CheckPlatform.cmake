# The calculation rounds every step from an extended-precision value with a
# 64-bit significand. On x86-64 that is `long double`; elsewhere it may be a
# plain double or a 113-bit quad, and the results would differ in the last
# bit. There the software extended type (NORVEK_SOFT_EXTENDED, the default
# where long double is not x87) rounds the same in integer arithmetic.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
  #include <limits>
  static_assert(std::numeric_limits<long double>::digits == 64);
  static_assert(std::numeric_limits<long double>::is_iec559);
  int main() { return 0; }
]=] NORVEK_LONG_DOUBLE_IS_EXTENDED)
if(NORVEK_LONG_DOUBLE_IS_EXTENDED)
  set(soft_extended_default OFF)
else()
  set(soft_extended_default ON)
endif()
option(NORVEK_SOFT_EXTENDED "Use the software extended type instead of the x87 long double"
       ${soft_extended_default})
if(NOT NORVEK_LONG_DOUBLE_IS_EXTENDED AND NOT NORVEK_SOFT_EXTENDED)
  message(FATAL_ERROR
    "norvek needs `long double` with a 64-bit significand (x87 extended "
    "precision, as on x86-64 Linux), or the software extended type "
    "(-DNORVEK_SOFT_EXTENDED=ON). This compiler or platform does not provide "
    "the former, so the results could not be bit-exact.")
endif()
