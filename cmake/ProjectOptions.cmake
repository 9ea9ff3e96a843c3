# SPDX-License-Identifier: MIT
# What every target of the project links privately: the warnings, the
# hardening and the sanitizers, so a target names one thing and a new check
# reaches them all.
include(Warnings)
include(Hardening)
include(Sanitizers)

add_library(project_options INTERFACE)
target_link_libraries(project_options INTERFACE project_warnings project_hardening
                                                    project_sanitizers)

# The programs' --version and the package take the version from the project
# line; KELVO_VERSION is that text, for the programs that link this.
add_library(project_version INTERFACE)
target_compile_definitions(project_version INTERFACE KELVO_VERSION="${PROJECT_VERSION}")
