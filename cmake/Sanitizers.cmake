# SPDX-License-Identifier: MIT
# Sanitizers for the whole build: address and undefined behaviour, with the
# standard library's bound checks, or threads (the two cannot share a
# program).
option(KELVO_SANITIZE "Build with -fsanitize=address,undefined and -D_GLIBCXX_ASSERTIONS" OFF)
option(KELVO_TSAN "Build with -fsanitize=thread" OFF)
if(KELVO_SANITIZE AND KELVO_TSAN)
    message(FATAL_ERROR "KELVO_SANITIZE and KELVO_TSAN exclude each other")
endif()

add_library(project_sanitizers INTERFACE)
if(KELVO_SANITIZE)
    target_compile_options(project_sanitizers INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_compile_definitions(project_sanitizers INTERFACE _GLIBCXX_ASSERTIONS)
    target_link_options(project_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
if(KELVO_TSAN)
    target_compile_options(project_sanitizers INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(project_sanitizers INTERFACE -fsanitize=thread)
endif()
