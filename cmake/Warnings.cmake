# SPDX-License-Identifier: MIT
# Warnings every target links privately. Errors are on by default so developer
# and CI builds stay clean; packagers may turn them off.
option(KELVO_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" ON)

add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast
    $<$<BOOL:${KELVO_WARNINGS_AS_ERRORS}>:-Werror>
    # GCC 12 reports overlaps that cannot happen inside std::string's own
    # concatenation at -O2.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
