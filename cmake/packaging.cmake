# Installing and packaging: the program in bin/, the screensaver hosts' hack where xscreensaver
# looks for it, its description for xscreensaver (whose XML Xfce's settings tool reads too),
# the desktop entry through which MATE's and Xfce's daemons list it, the manual pages, the
# copyright and changelog that Debian asks of every package, and a Debian package of these.

set(METABALLS_MAINTAINER "metaballs maintainer <maintainer@example.org>" CACHE STRING
  "The package's maintainer, name and mail address; set it before publishing a package")

include(GNUInstallDirs)
# The installed folders' modes, whatever the umask of whoever installs or packages: files and
# programs have theirs from install() already.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS metaballs RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS metaballs-field RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
install(FILES ${CMAKE_SOURCE_DIR}/hack/metaballs-field.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
set(HACK_PATH ${CMAKE_INSTALL_FULL_LIBEXECDIR}/xscreensaver/metaballs-field)
configure_file(${CMAKE_SOURCE_DIR}/hack/metaballs-field.desktop.in
               ${CMAKE_BINARY_DIR}/metaballs-field.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/metaballs-field.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers)

# gzip_for_install(FILE): FILE.gz beside FILE, made by the build and compressed as Debian wants
# it: at the highest level, and without the file's name and time, so the same text always
# gives the same bytes.
set(compressed_files)
function(gzip_for_install file)
  add_custom_command(OUTPUT ${file}.gz COMMAND gzip -9 -n -k -f ${file} DEPENDS ${file} VERBATIM)
  set(compressed_files ${compressed_files} ${file}.gz PARENT_SCOPE)
endfunction()

# The installed paths that the manual pages name, with each hyphen escaped as man wants it.
set(installed_paths
  man_program ${CMAKE_INSTALL_FULL_BINDIR}/metaballs
  man_hack ${HACK_PATH}
  man_hack_xml ${CMAKE_INSTALL_FULL_DATADIR}/xscreensaver/config/metaballs-field.xml
  man_hack_desktop ${CMAKE_INSTALL_FULL_DATADIR}/applications/screensavers/metaballs-field.desktop)
while(installed_paths)
  list(POP_FRONT installed_paths name path)
  string(REPLACE "-" "\\-" ${name} "${path}")
endwhile()
set(man_folder ${CMAKE_BINARY_DIR}/man)
foreach(page metaballs.6 metaballs-field.6)
  configure_file(${CMAKE_SOURCE_DIR}/docs/man/${page}.in ${man_folder}/${page} @ONLY)
  gzip_for_install(${man_folder}/${page})
  install(FILES ${man_folder}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()

# Debian's machine-readable copyright file, whose licence text is LICENSE's terms, each line
# indented and each blank line a lone dot.
set(debian_folder ${CMAKE_BINARY_DIR}/debian)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" terms_start)
string(SUBSTRING "${licence}" ${terms_start} -1 licence_terms)
string(STRIP "${licence_terms}" licence_terms)
string(REPLACE "\n\n" "\n.\n" licence_terms "${licence_terms}")
string(REPLACE "\n" "\n " licence_terms " ${licence_terms}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/copyright.in ${debian_folder}/copyright @ONLY)

# The changelog names the version it describes; a release without its own entry is caught here
# rather than shipped under the last one's.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^metaballs \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog.in has no entry for ${PROJECT_VERSION} at the top")
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in ${debian_folder}/changelog @ONLY)
gzip_for_install(${debian_folder}/changelog)

install(FILES ${debian_folder}/copyright ${debian_folder}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_target(package_files ALL DEPENDS ${compressed_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME metaballs)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${METABALLS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "charged blobs drifting across a coarse grid, as a screensaver")
# Lines of at most 80 columns with the space that starts each, as apt prints them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Sixty charged blobs drift across a coarse grid and wrap around at its edges,\n"
  "drawn red where their summed field is positive and green where it is negative.\n"
  "\n"
  "The package holds the full-screen program metaballs, with its settings window,\n"
  "and metaballs-field, the same animation as a hack for xscreensaver and for\n"
  "MATE's and Xfce's screensavers, which list it as \"Metaballs Field\".")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
# The run-time libraries, as dpkg-shlibdeps finds them in the executables.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Both programs load libGL.so.1 when they start, which dpkg-shlibdeps cannot see; without it
# they draw on the processor. Debian's libgl1 holds it on every architecture.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libgl1)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/deb_member_modes.cmake)
# The values reach CPack as written, quotes and all.
set(CPACK_VERBATIM_VARIABLES ON)
# package_source is the source tarball's (cmake/source_tarball.cmake); CPack's own source
# configuration goes where no target is made for it.
set(CPACK_SOURCE_OUTPUT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CMakeFiles/CPackSourceConfig.cmake)
include(CPack)
