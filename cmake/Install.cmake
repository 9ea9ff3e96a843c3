# SPDX-License-Identifier: MIT
# What `cmake --install` puts under the prefix: the programs in bin/, VxExt
# as a versioned shared library with its headers for other programs, the
# layer's window library where only the family's programs find it, and the
# desktop files, icons, metadata and manuals.
set(KELVO_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/kelvo)

# The install's start, to the microsecond: a directory born after it was
# made by the install, and tools/uninstall may remove it once it is empty.
install(CODE [[string(TIMESTAMP _kelvo_install_start "%s.%f" UTC)]])
set(KELVO_PROGRAMS Kelvo kelvo-report setup setup-script)

# The commands are lowercase and named for the family where a plain word
# would clash with another program's; `Kelvo` stays as a link for those who
# type the window's name.
set_target_properties(Kelvo PROPERTIES OUTPUT_NAME kelvo)
set_target_properties(setup PROPERTIES OUTPUT_NAME quillan-setup)
set_target_properties(setup-script PROPERTIES OUTPUT_NAME quillan-setup-script)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
file(CREATE_LINK kelvo ${CMAKE_BINARY_DIR}/packaging/Kelvo SYMBOLIC)

# Each program and VxExt find the private directory, and the programs VxExt
# too, relative to where they lie, so any prefix works without ld.so.conf.
set_target_properties(${KELVO_PROGRAMS} PROPERTIES
    INSTALL_RPATH "$ORIGIN/../${KELVO_PRIVATE_LIBDIR};$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
set_target_properties(VxExt PROPERTIES INSTALL_RPATH "$ORIGIN/kelvo")

install(TARGETS ${KELVO_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/packaging/Kelvo DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS VxExt LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# VxExt's headers and every header of the layer they include, each under the
# include directory it is found in, so that a program builds against the
# installed library alone.
set(_header_roots ${PROJECT_SOURCE_DIR}/vxext/include ${PROJECT_SOURCE_DIR}/platform/base/include
    ${PROJECT_SOURCE_DIR}/platform/settings/include ${PROJECT_SOURCE_DIR}/platform/gui/include)
# A new header, or a header's new include line, configures the tree again.
file(GLOB _pending RELATIVE ${PROJECT_SOURCE_DIR}/vxext/include CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/vxext/include/vxext/*.h)
set(_public_headers)
while(_pending)
    list(POP_FRONT _pending _header)
    if(_header IN_LIST _public_headers)
        continue()
    endif()
    set(_found)
    foreach(_root ${_header_roots})
        if(EXISTS ${_root}/${_header})
            set(_found ${_root}/${_header})
            break()
        endif()
    endforeach()
    if(NOT _found)
        message(FATAL_ERROR "VxExt's headers include ${_header}, which no include directory holds")
    endif()
    list(APPEND _public_headers ${_header})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_found})
    get_filename_component(_dir ${_header} DIRECTORY)
    install(FILES ${_found} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${_dir})
    file(STRINGS ${_found} _includes REGEX "^#include \"")
    foreach(_line ${_includes})
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" _included ${_line})
        list(APPEND _pending ${_included})
    endforeach()
endwhile()
install(TARGETS platform_gui LIBRARY DESTINATION ${KELVO_PRIVATE_LIBDIR})
# pkg-config's description of VxExt, found relative to where it lies. A
# program derives from the layer's classes, so it links the window library
# too, and finds it where the library's own run path does.
set(_pkgconfig ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH KELVO_PC_TO_PREFIX /prefix/${_pkgconfig} /prefix)
# (a debug tree's VxExt carries its debug name).
set(KELVO_VXEXT_NAME "$<TARGET_LINKER_FILE_BASE_NAME:VxExt>")
configure_file(${PROJECT_SOURCE_DIR}/packaging/vxext.pc.in ${CMAKE_BINARY_DIR}/packaging/vxext.pc.in
               @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/packaging/vxext.pc
     INPUT ${CMAKE_BINARY_DIR}/packaging/vxext.pc.in)
install(FILES ${CMAKE_BINARY_DIR}/packaging/vxext.pc DESTINATION ${_pkgconfig})

set(_res ${PROJECT_SOURCE_DIR}/kelvo/res)
install(FILES ${_res}/kelvo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The folders' menus of the file managers that read entries of their own
# (the desktop entry itself claims no folders). KIO starts a service menu
# only from a file root owns or one that is executable, as it must be in a
# user's own prefix.
set(_fm ${_res}/filemanagers)
install(FILES ${_fm}/kio-servicemenu.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/kio/servicemenus
        RENAME kelvo.desktop
        PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                    WORLD_EXECUTE)
install(FILES ${_fm}/kelvo.nemo_action DESTINATION ${CMAKE_INSTALL_DATADIR}/nemo/actions)
install(FILES ${_fm}/file-manager-action.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/file-manager/actions RENAME kelvo.desktop)
# The software centres' description, named by the component id.
set(KELVO_APP_ID org.example.kelvo.Kelvo)
set(KELVO_METAINFO ${CMAKE_BINARY_DIR}/packaging/${KELVO_APP_ID}.metainfo.xml)
configure_file(${_res}/kelvo.metainfo.xml.in ${KELVO_METAINFO} @ONLY)
install(FILES ${KELVO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icons in the desktop theme; the installer's under its command's name.
set(_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(_size 16 32 48 64 128 256)
    install(FILES ${_res}/kelvo_icon_128_${_size}.png DESTINATION ${_icons}/${_size}x${_size}/apps
            RENAME kelvo.png)
    install(FILES ${PROJECT_SOURCE_DIR}/setup/res/setup_icon_128_${_size}.png
            DESTINATION ${_icons}/${_size}x${_size}/apps RENAME quillan-setup.png)
endforeach()
install(FILES ${_res}/kelvo_icon_128.svg DESTINATION ${_icons}/scalable/apps RENAME kelvo.svg)

# The manuals, compressed as distributions ship them.
set(KELVO_MANUALS
    ${PROJECT_SOURCE_DIR}/kelvo/ui/kelvo.1
    ${PROJECT_SOURCE_DIR}/setup/ui/quillan-setup.1
    ${PROJECT_SOURCE_DIR}/setup/tools/quillan-setup-script.1
    ${PROJECT_SOURCE_DIR}/kelvo/report/kelvo-report.1)
set(_compressed)
foreach(_page ${KELVO_MANUALS})
    get_filename_component(_name ${_page} NAME)
    set(_out ${CMAKE_BINARY_DIR}/man/${_name}.gz)
    add_custom_command(OUTPUT ${_out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND gzip -9 -n -c ${_page} > ${_out}
        DEPENDS ${_page}
        COMMENT "Compressing the manual ${_name}")
    list(APPEND _compressed ${_out})
endforeach()
add_custom_target(manuals ALL DEPENDS ${_compressed})
# The link's manual is the program's.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man)
file(CREATE_LINK kelvo.1.gz ${CMAKE_BINARY_DIR}/man/Kelvo.1.gz SYMBOLIC)
list(APPEND _compressed ${CMAKE_BINARY_DIR}/man/Kelvo.1.gz)
install(FILES ${_compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The directories this install made, beside the manifest: every directory
# between an installed file and the prefix born after the install's start.
# Where the file system does not say when a directory was born, it is taken
# for one that was there before, and stays.
install(CODE "set(_kelvo_dirs_record \"${CMAKE_BINARY_DIR}/install_dirs.txt\")")
install(CODE [[
    set(_prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    set(_dirs "")
    foreach(_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
        cmake_path(GET _file PARENT_PATH _dir)
        while(NOT _dir STREQUAL _prefix)
            cmake_path(IS_PREFIX _prefix "${_dir}" NORMALIZE _below)
            if(NOT _below)
                break()
            endif()
            list(APPEND _dirs "${_dir}")
            cmake_path(GET _dir PARENT_PATH _dir)
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES _dirs)
    set(_made "")
    if(_dirs)
        execute_process(COMMAND stat -c "%.6W %n" -- ${_dirs} OUTPUT_VARIABLE _births
                        COMMAND_ERROR_IS_FATAL ANY)
        string(REPLACE "\n" ";" _births "${_births}")
        foreach(_line IN LISTS _births)
            if(_line MATCHES "^([0-9]+\\.[0-9]+) (.*)$"
               AND NOT CMAKE_MATCH_1 STREQUAL "0.000000"
               AND CMAKE_MATCH_1 VERSION_GREATER_EQUAL _kelvo_install_start)
                string(APPEND _made "${CMAKE_MATCH_2}\n")
            endif()
        endforeach()
    endif()
    file(WRITE "${_kelvo_dirs_record}" "${_made}")
]])

if(KELVO_BUILD_TESTS)
    kelvo_add_command_test(desktop_entry desktop-file-validate ${_res}/kelvo.desktop)
    # Installing the entry and the folder actions leaves the folders' handler
    # as it was.
    kelvo_add_command_test(folder_handler bash ${PROJECT_SOURCE_DIR}/tools/checks/folder-handler.sh
                           ${_res}/kelvo.desktop
                           kio/servicemenus/kelvo.desktop=${_fm}/kio-servicemenu.desktop
                           nemo/actions/kelvo.nemo_action=${_fm}/kelvo.nemo_action
                           file-manager/actions/kelvo.desktop=${_fm}/file-manager-action.desktop)
    # The folder actions as installed: read as the file managers' key files
    # are, and their command started for a folder of awkward bytes. PyGObject
    # is the system's Python's package, whatever python3 the PATH finds.
    find_program(KELVO_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
    kelvo_add_command_test(folder_actions xvfb-run -a ${KELVO_SYSTEM_PYTHON}
                           ${PROJECT_SOURCE_DIR}/tools/checks/folder-actions.py ${CMAKE_BINARY_DIR})
    kelvo_add_command_test(metainfo appstreamcli validate --no-net ${KELVO_METAINFO})
    kelvo_add_command_test(manuals bash ${PROJECT_SOURCE_DIR}/tools/checks/manuals.sh
                           ${KELVO_MANUALS})
    # Installs the build into a temporary prefix and checks the layout there.
    # (a debug tree's VxExt carries its debug name).
    kelvo_add_command_test(install_layout bash ${PROJECT_SOURCE_DIR}/tools/checks/install-layout.sh
                           ${CMAKE_BINARY_DIR} ${CMAKE_INSTALL_LIBDIR} ${PROJECT_VERSION}
                           $<TARGET_LINKER_FILE_NAME:VxExt> $<TARGET_SONAME_FILE_NAME:VxExt>
                           $<TARGET_FILE_NAME:VxExt>)
    # Installs into a temporary prefix and removes it all again.
    kelvo_add_command_test(uninstall bash ${PROJECT_SOURCE_DIR}/tools/checks/uninstall.sh
                           ${PROJECT_SOURCE_DIR}/tools ${CMAKE_BINARY_DIR})
    # A client of VxExt builds against the installed headers and libraries.
    # A sanitized library loads only into a program built with the same
    # sanitizers.
    set(_client_flags "")
    if(KELVO_SANITIZE)
        set(_client_flags "-fsanitize=address,undefined")
    elseif(KELVO_TSAN)
        set(_client_flags "-fsanitize=thread")
    endif()
    kelvo_add_command_test(dev_files bash ${PROJECT_SOURCE_DIR}/tools/checks/dev-files.sh
                           ${CMAKE_BINARY_DIR} ${CMAKE_CXX_COMPILER}
                           ${PROJECT_SOURCE_DIR}/vxext/tests/ClientProgram.cpp "${_client_flags}")
    # Each install rewrites the tree's one install_manifest.txt.
    set_tests_properties(install_layout uninstall dev_files folder_actions PROPERTIES
                         RESOURCE_LOCK install_manifest)
    # A clean run says nothing; any warning line fails the test.
    set_tests_properties(desktop_entry PROPERTIES FAIL_REGULAR_EXPRESSION ".")
endif()
