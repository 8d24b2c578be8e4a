# Installing and packaging: the program in bin/, the screensaver hosts' hack where xscreensaver
# looks for it, its description for xscreensaver (whose XML Xfce's settings tool reads too),
# the desktop entry through which MATE's and Xfce's daemons list it, and a Debian package of
# these.

include(GNUInstallDirs)
install(TARGETS metaballs RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS metaballs-field RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
install(FILES ${CMAKE_SOURCE_DIR}/hack/metaballs-field.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
set(HACK_PATH ${CMAKE_INSTALL_FULL_LIBEXECDIR}/xscreensaver/metaballs-field)
configure_file(${CMAKE_SOURCE_DIR}/hack/metaballs-field.desktop.in
               ${CMAKE_BINARY_DIR}/metaballs-field.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/metaballs-field.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME metaballs)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "metaballs developers <metaballs@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "charged blobs drifting across a coarse grid, as a screensaver")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Sixty charged blobs drift across a coarse grid, drawn red where their summed field is "
  "positive and green where it is negative. The package holds the full-screen program "
  "and metaballs-field, the same animation as a hack for xscreensaver and for MATE's and "
  "Xfce's screensavers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
# The run-time libraries, as dpkg-shlibdeps finds them in the executables.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)
include(CPack)
