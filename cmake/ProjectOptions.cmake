# What every target of the project links privately: the warnings and the
# sanitizers, so a target names one thing and a new check reaches them all.
include(Warnings)
include(Sanitizers)

add_library(project_options INTERFACE)
target_link_libraries(project_options INTERFACE project_warnings project_sanitizers)
