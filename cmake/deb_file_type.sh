#!/bin/sh
# `file`, as CPack's Debian generator runs it to find the ELF objects that
# dpkg-shlibdeps reads for Depends. The modules under lib/norvek are opened
# with dlopen only when a window or a PNG plot is wanted, so what they link
# (SDL2, librsvg) is recommended instead (cmake/PackageRuntime.cmake.in):
# they are reported as modules, and every other file as `file` sees it.
case $1 in
*/lib/norvek/*.so) echo "$1: module opened at run time" ;;
*) exec file "$@" ;;
esac
