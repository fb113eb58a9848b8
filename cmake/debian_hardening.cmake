# The package's binaries hardened as Debian's own packages are: the flags
# dpkg-buildflags gives for DEB_BUILD_MAINT_OPTIONS=hardening=+all, read when
# the build is configured so that they follow the distribution. The build type
# keeps its optimisation (-O3) and CPack strips the debug information, so
# dpkg's -O2 and -g are left out.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)  # Debian: dpkg-dev

function(voltaro_debian_flags name out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O[0-9gs]?|g[0-9]?)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

voltaro_debian_flags(CPPFLAGS cppflags)
voltaro_debian_flags(CXXFLAGS cxxflags)
voltaro_debian_flags(LDFLAGS ldflags)

# Stack clash and control-flow protection join hardening=+all in dpkg 1.22;
# with an older dpkg (Debian 12 has 1.21) they are added here, as the newer one
# adds them on x86-64.
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
  if(NOT flag IN_LIST cxxflags)
    string(MAKE_C_IDENTIFIER "VOLTARO_HAS${flag}" supported)
    check_cxx_compiler_flag(${flag} ${supported})
    if(${supported})
      list(APPEND cxxflags ${flag})
    endif()
  endif()
endforeach()

message(STATUS "Debian hardening: ${cppflags} ${cxxflags} | ${ldflags}")
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
