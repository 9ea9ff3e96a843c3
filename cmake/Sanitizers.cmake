# SPDX-License-Identifier: MIT
# Address and undefined-behaviour sanitizers for the whole build.
option(KELVO_SANITIZE "Build with -fsanitize=address,undefined" OFF)

add_library(project_sanitizers INTERFACE)
if(KELVO_SANITIZE)
    target_compile_options(project_sanitizers INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(project_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
