# SPDX-License-Identifier: MIT
# What `cmake --install` puts under the prefix: the programs in bin/, VxExt
# as a versioned shared library with its headers for other programs, the
# layer's window library where only the family's programs find it, and the
# desktop files, icons, metadata and manuals.
set(KELVO_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/kelvo)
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
install(DIRECTORY ${PROJECT_SOURCE_DIR}/vxext/include/vxext
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS platform_gui LIBRARY DESTINATION ${KELVO_PRIVATE_LIBDIR})

set(_res ${PROJECT_SOURCE_DIR}/kelvo/res)
install(FILES ${_res}/kelvo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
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
install(FILES ${_compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(KELVO_BUILD_TESTS)
    kelvo_add_command_test(desktop_entry desktop-file-validate ${_res}/kelvo.desktop)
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
    # Each install rewrites the tree's one install_manifest.txt.
    set_tests_properties(install_layout uninstall PROPERTIES RESOURCE_LOCK install_manifest)
    # A clean run says nothing; any warning line fails the test.
    set_tests_properties(desktop_entry PROPERTIES FAIL_REGULAR_EXPRESSION ".")
endif()
