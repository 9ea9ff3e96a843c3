# SPDX-License-Identifier: MIT
# The Debian package of everything `cmake --install` puts in place:
#   cpack -G DEB --config build/rel/CPackConfig.cmake
# (tools/make-deb builds it and checks it with lintian). The package's
# Depends come from dpkg-shlibdeps; its version is the project's.
set(KELVO_MAINTAINER "The Kelvo developers <developers@kelvo.example.org>")

# Debian's documentation folder: the copyright and a changelog in its format.
set(_doc ${CMAKE_INSTALL_DATADIR}/doc/kelvo)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog
               @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${_doc} RENAME copyright)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${_doc})
# The findings of lintian that do not hold for the package, each with its reason.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kelvo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kelvo developers")
set(CPACK_PACKAGE_CONTACT ${KELVO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "disk-space analyser, its control library and an installer")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kelvo scans a directory tree and lists every directory with the bytes of\n"
    "the files directly inside it and its share of the whole, sorted and\n"
    "filtered as asked. kelvo-report prints the same report on the command\n"
    "line. The package also holds VxExt, the shared library of controls and\n"
    "dialogs the programs use, and setup, a graphical installer driven by a\n"
    "binary script, with setup-script, which writes such scripts.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_LIBDIR}/kelvo)
# VxExt's shlibs entry for the packages that link it, and the loader cache
# refreshed by a trigger (the private window library needs neither).
configure_file(${PROJECT_SOURCE_DIR}/packaging/shlibs.in ${CMAKE_BINARY_DIR}/packaging/shlibs @ONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_BINARY_DIR}/packaging/shlibs ${PROJECT_SOURCE_DIR}/packaging/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The dialogs are laid out for these faces; any sans-serif font works.
# Open Folder falls back on the desktop's handler for directories, which
# xdg-utils finds and starts, where no file manager serves D-Bus.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-dejavu-core, xdg-utils")
include(CPack)
