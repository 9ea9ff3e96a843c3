# SPDX-License-Identifier: MIT
# Warnings every target links privately. Errors are off by default, so that a
# packager's plain build does not fail on a newer compiler's new warning; the
# presets, and so tools/run-tests and CI, turn them on.
option(KELVO_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast
    # No -Wnull-dereference: GCC 12 at -O2 reports it inside libstdc++'s
    # stream iterators, and on about a hundred accessor calls of the window
    # tests through a frame or view they have just made, which no edit of
    # ours can tell the optimiser is there.
    -Wpedantic -Wformat=2 -Wdouble-promotion
    $<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond -Wlogical-op -Wuseless-cast>
    $<$<BOOL:${KELVO_WARNINGS_AS_ERRORS}>:-Werror>
    # GCC 12 reports overlaps that cannot happen inside std::string's own
    # concatenation at -O2.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
