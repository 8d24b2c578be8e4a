# Run by cpack once it has written the packages: the members of each .deb archive get mode 0644,
# as dpkg-deb gives them, where CPack takes the modes of files it wrote under the packager's
# umask. A member's header is 60 bytes, its mode 8 octal digits at byte 40 and its size 10
# decimal digits at byte 48; the member follows, padded to an even length.
set(member_mode "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(patched ${package}.part)
  file(COPY_FILE ${package} ${patched})
  file(WRITE ${patched}.mode "${member_mode}")
  file(SIZE ${package} package_size)
  set(header 8)  # after the archive's magic line
  while(header LESS package_size)
    math(EXPR size_at "${header} + 48")
    file(READ ${package} member_size OFFSET ${size_at} LIMIT 10)
    string(STRIP "${member_size}" member_size)
    math(EXPR mode_at "${header} + 40")
    execute_process(COMMAND dd of=${patched} bs=1 seek=${mode_at} conv=notrunc status=none
      INPUT_FILE ${patched}.mode RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot set the members' modes in ${package}")
    endif()
    math(EXPR header "${header} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
  file(REMOVE ${patched}.mode)
  file(RENAME ${patched} ${package})
endforeach()
