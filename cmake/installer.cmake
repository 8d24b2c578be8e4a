# The Windows installer: `cmake --build build-win --target installer` writes
# metaballs-VERSION-win64.msi, a 64-bit Windows Installer package made with wixl.

# Fixed for good: Windows Installer knows the product's versions by this code.
set(upgrade_code 73D9698F-6AAD-413E-AFEB-57BC3BE4D648)
set(component_guid 2FAC18F5-8B44-41F7-B6F2-66D840F3CAC6)
# One product code a version, the same in every build of it.
string(UUID product_code NAMESPACE 843418EA-1EB9-4C00-87FA-06B00C8EF6D0
  NAME ${PROJECT_VERSION} TYPE SHA1 UPPER)

# wixl takes the files' paths only relative to the folder it runs in, the top of the build tree,
# where the .scr is.
set(scr metaballs.scr)
set(icon_file ${CMAKE_SOURCE_DIR}/platform/win32/resources/metaballs.ico)
file(RELATIVE_PATH icon ${CMAKE_BINARY_DIR} ${icon_file})
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/metaballs.wxs.in
  ${CMAKE_BINARY_DIR}/metaballs.wxs @ONLY)

set(METABALLS_INSTALLER ${CMAKE_BINARY_DIR}/metaballs-${PROJECT_VERSION}-win64.msi)
# wixl writes no RemoveFile rows, so msibuild adds the one that takes away, on uninstalling,
# the settings that a program run with the rights to write in the system folder kept beside
# itself there.
find_program(WIXL wixl)
find_program(MSIBUILD msibuild)
if(WIXL AND MSIBUILD)
  set(make_installer ${WIXL} --arch x64 --output ${METABALLS_INSTALLER} metaballs.wxs
    COMMAND ${MSIBUILD} ${METABALLS_INSTALLER} -i ${CMAKE_SOURCE_DIR}/packaging/windows/RemoveFile.idt)
else()
  set(make_installer ${CMAKE_COMMAND} -E echo "wixl and msibuild are missing: apt-get install wixl msitools"
    COMMAND ${CMAKE_COMMAND} -E false)
endif()
add_custom_command(OUTPUT ${METABALLS_INSTALLER} COMMAND ${make_installer}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS metaballs ${CMAKE_BINARY_DIR}/metaballs.wxs ${icon_file}
    ${CMAKE_SOURCE_DIR}/packaging/windows/RemoveFile.idt
  VERBATIM)
add_custom_target(installer DEPENDS ${METABALLS_INSTALLER})
