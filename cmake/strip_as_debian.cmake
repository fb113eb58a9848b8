# Run by CPack on the files it is about to pack (CPACK_PRE_BUILD_SCRIPTS), after
# its own strip: drops the compiler's .comment and .note sections as Debian's
# dh_strip does. The debug information is dropped too, not kept in a -dbgsym
# package: the build tree keeps it for whoever debugs a build.
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")  # ELF
    continue()
  endif()
  set(strip_options --remove-section=.comment --remove-section=.note)
  if(file MATCHES "\\.so(\\.[0-9.]+)?$")
    list(APPEND strip_options --strip-unneeded)
  endif()
  execute_process(COMMAND "${CPACK_VOLTARO_STRIP}" ${strip_options} "${file}" COMMAND_ERROR_IS_FATAL ANY)
  message(STATUS "Stripped as Debian does: ${file}")
endforeach()
