# SPDX-License-Identifier: MIT
# The hardening a distribution builds with, in every build of the project:
# fortified C library calls (at level 3 where the compiler can size objects
# at run time), stack protector and stack clash checks, control-flow
# protection, and relocations read-only and bound at start in every program
# and library. Fortification needs the optimiser, so a debug build goes
# without it.
option(KELVO_HARDENING "Build with the compiler's and linker's hardening options" ON)

add_library(project_hardening INTERFACE)
if(KELVO_HARDENING)
    include(CheckCXXCompilerFlag)
    include(CheckCXXSourceCompiles)
    check_cxx_source_compiles([[
        #if !defined(__has_builtin) || !__has_builtin(__builtin_dynamic_object_size)
        #error "no run-time object sizes"
        #endif
        int main() { return 0; }]] KELVO_HAS_DYNAMIC_OBJECT_SIZE)
    if(KELVO_HAS_DYNAMIC_OBJECT_SIZE)
        set(_fortify 3)
    else()
        set(_fortify 2)
    endif()
    check_cxx_compiler_flag(-fcf-protection KELVO_HAS_CF_PROTECTION)
    # A level the builder's own flags set (Debian's is 2) is undefined first,
    # so the compiler warns of no redefinition.
    target_compile_options(project_hardening INTERFACE
        $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=${_fortify}>
        -fstack-protector-strong -fstack-clash-protection
        $<$<BOOL:${KELVO_HAS_CF_PROTECTION}>:-fcf-protection>)
    # Only what links takes link options: the programs and shared libraries.
    target_link_options(project_hardening INTERFACE LINKER:-z,relro,-z,now)
endif()
