# package_source writes the source tarball, metaballs-VERSION.tar.gz: the files that git tracks,
# as the last commit has them, under metaballs-VERSION/. CPack's own source package would take
# the source folder as it lies, build folders and all.

# A build folder configured before this target came may still hold CPack's own source
# configuration, whose presence reserves the name for CPack.
file(REMOVE ${CMAKE_BINARY_DIR}/CPackSourceConfig.cmake)
set(METABALLS_SOURCE_TARBALL ${CMAKE_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz)
add_custom_target(package_source
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/make-source-tarball.sh ${CMAKE_SOURCE_DIR}
    ${METABALLS_SOURCE_TARBALL} ${PROJECT_NAME}-${PROJECT_VERSION}
  COMMENT "Writing ${METABALLS_SOURCE_TARBALL}"
  VERBATIM)
