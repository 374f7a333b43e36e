# The compile and link flags of a Debian package build, for the release
# builds (ZVK_DEBIAN_FLAGS): those that dpkg-buildflags gives with all the
# hardening features (stack protector, _FORTIFY_SOURCE, format checks, RELRO,
# immediate binding, PIE), and the build paths mapped to relative ones so that
# the programs hold no path of the checkout. Without dpkg-buildflags the same
# set is the one given here. Optimisation and debug information are
# the build type's (RelWithDebInfo is dpkg's -g -O2).
set(zvk_flags_CPPFLAGS -Wdate-time -D_FORTIFY_SOURCE=2)
set(zvk_flags_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
set(zvk_flags_LDFLAGS -Wl,-z,relro -Wl,-z,now)
find_program(ZVK_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(ZVK_DPKG_BUILDFLAGS)
if(ZVK_DPKG_BUILDFLAGS)
  set(zvk_env DEB_BUILD_MAINT_OPTIONS=hardening=+all)
  # A cross build asks for the flags of its target's architecture.
  if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
    execute_process(COMMAND dpkg-architecture -t${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
      OUTPUT_VARIABLE zvk_host_arch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(zvk_host_arch)
      list(APPEND zvk_env DEB_HOST_ARCH=${zvk_host_arch})
    endif()
  endif()
  foreach(var CPPFLAGS CXXFLAGS LDFLAGS)
    # Run in the source folder: its path is the one dpkg-buildflags maps.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${zvk_env} ${ZVK_DPKG_BUILDFLAGS} --get ${var}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dpkg-buildflags --get ${var} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g)$")
    set(zvk_flags_${var} ${flags})
  endforeach()
endif()

# dpkg-buildflags of Debian 12 gives no stack clash and control-flow protection:
# they are added where the compiler has them for the target.
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection -mbranch-protection=standard)
  string(REGEX REPLACE "=.*" "" name "${flag}")
  if(NOT zvk_flags_CXXFLAGS MATCHES "(^|;)${name}(=|;|$)")
    string(MAKE_C_IDENTIFIER "ZVK_HAS${flag}" has)
    check_cxx_compiler_flag(${flag} ${has})
    if(${has})
      list(APPEND zvk_flags_CXXFLAGS ${flag})
    endif()
  endif()
endforeach()

# The source folder is ".", a build folder outside it "build": paths in the
# debug information and in __FILE__ do not depend on where the tree lies.
string(FIND "${zvk_flags_CXXFLAGS};" "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.;" mapped)
if(mapped EQUAL -1)
  list(APPEND zvk_flags_CXXFLAGS -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
endif()
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE zvk_build_inside)
if(NOT zvk_build_inside)
  list(APPEND zvk_flags_CXXFLAGS -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()

# PIE, which Debian's compilers make by default (-fPIC instead, in the
# libraries too, would cost the calls between their functions).
if(NOT "-fPIE" IN_LIST zvk_flags_CXXFLAGS)
  list(APPEND zvk_flags_CXXFLAGS -fPIE)
endif()
if(NOT "-pie" IN_LIST zvk_flags_LDFLAGS)
  list(APPEND zvk_flags_LDFLAGS -pie)
endif()

add_compile_options(${zvk_flags_CPPFLAGS} ${zvk_flags_CXXFLAGS})
add_link_options(${zvk_flags_LDFLAGS})
list(JOIN zvk_flags_CPPFLAGS " " cppflags)
list(JOIN zvk_flags_CXXFLAGS " " cxxflags)
list(JOIN zvk_flags_LDFLAGS " " ldflags)
message(STATUS "Debian build flags: ${cppflags} ${cxxflags}; linked with ${ldflags}")
