# The Windows installer: `cmake --build build-win --target installer` writes
# metaballs-VERSION-win64.msi, a 64-bit Windows Installer package made with wixl.

# Fixed for good: Windows Installer knows the product's versions by this code.
set(upgrade_code 73D9698F-6AAD-413E-AFEB-57BC3BE4D648)
set(component_guid 2FAC18F5-8B44-41F7-B6F2-66D840F3CAC6)
# One product code a version, the same in every build of it; the package codes, one a version
# and SOURCE_DATE_EPOCH, come from the same namespace.
set(package_code_namespace 843418EA-1EB9-4C00-87FA-06B00C8EF6D0)
string(UUID product_code NAMESPACE ${package_code_namespace} NAME ${PROJECT_VERSION} TYPE SHA1 UPPER)

set(package_description "Metaballs screensaver")
# The version Windows Installer compares with an installed file's, as the .scr's version
# resource gives it.
set(file_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)

# wixl takes the files' paths only relative to the folder it runs in, the top of the build tree;
# the .scr goes in as a copy, which takes the package's date.
set(scr installer/metaballs.scr)
set(icon_file ${CMAKE_SOURCE_DIR}/platform/win32/resources/metaballs.ico)
file(RELATIVE_PATH icon ${CMAKE_BINARY_DIR} ${icon_file})
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/metaballs.wxs.in
  ${CMAKE_BINARY_DIR}/metaballs.wxs @ONLY)

set(METABALLS_INSTALLER ${CMAKE_BINARY_DIR}/metaballs-${PROJECT_VERSION}-win64.msi)
find_program(WIXL wixl)
find_program(MSIBUILD msibuild)
find_program(FAKETIME faketime)
set(make_script ${CMAKE_SOURCE_DIR}/cmake/make-installer.cmake)
if(WIXL AND MSIBUILD AND FAKETIME)
  set(make_installer ${CMAKE_COMMAND} -DOUTPUT=${METABALLS_INSTALLER}
    -DSCR=$<TARGET_FILE:metaballs> -DSTAGED=${CMAKE_BINARY_DIR}/${scr} -DWXS=metaballs.wxs
    -DVERSION=${PROJECT_VERSION} -DFILE_VERSION=${file_version} -DAUTHORS=${METABALLS_AUTHORS}
    -DDESCRIPTION=${package_description} -DNAMESPACE=${package_code_namespace}
    -DWIXL=${WIXL} -DMSIBUILD=${MSIBUILD} -DFAKETIME=${FAKETIME} -P ${make_script})
else()
  set(make_installer ${CMAKE_COMMAND} -E echo
    "wixl, msibuild or faketime is missing: apt-get install wixl msitools faketime"
    COMMAND ${CMAKE_COMMAND} -E false)
endif()
add_custom_command(OUTPUT ${METABALLS_INSTALLER} COMMAND ${make_installer}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS metaballs ${CMAKE_BINARY_DIR}/metaballs.wxs ${icon_file} ${make_script}
  VERBATIM)
add_custom_target(installer DEPENDS ${METABALLS_INSTALLER})
