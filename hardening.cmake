# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags for everything built here, as dpkg-buildflags gives
# them with hardening=+all: stack protector, _FORTIFY_SOURCE checks, format
# checks, RELRO with immediate binding. Debian 12's dpkg does not give
# -fcf-protection yet (its "branch" feature comes with dpkg 1.22), so it is
# added here. PIE is GCC's default on Debian.
#
# They apply to every build folder, the one that ./run starts from too: they
# cost next to nothing in compile time, the tests then check the program as it
# is shipped, and one set of flags lets ./run and ./run-tests share their build
# folder without rebuilding everything when switching between them. The
# sanitizer and fuzz presets turn them off (ZYK_HARDENING): those builds are
# checks, never shipped. Optimisation and debug information stay with the
# build type; -g goes to the package's separate debug symbols.

option(ZYK_HARDENING "Build with Debian's hardening flags (from dpkg-buildflags)" ON)
if(NOT ZYK_HARDENING)
    return()
endif()
find_program(ZYK_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT ZYK_DPKG_BUILDFLAGS)
    message(WARNING "dpkg-buildflags (Debian package dpkg-dev) was not found: building without "
                    "Debian's hardening flags")
    return()
endif()

# Paths in the debug information stay absolute, so that a debugger finds the
# sources of a local build.
set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all reproducible=-fixfilepath,-fixdebugpath")
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${ZYK_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O[0-9sgz]?)$")
    set(ZYK_DEB_${kind} ${flags})
endforeach()
unset(ENV{DEB_BUILD_MAINT_OPTIONS})
add_compile_options(${ZYK_DEB_CPPFLAGS} ${ZYK_DEB_CXXFLAGS} -fcf-protection)
add_link_options(${ZYK_DEB_LDFLAGS})
list(JOIN ZYK_DEB_CPPFLAGS " " cppflags)
list(JOIN ZYK_DEB_CXXFLAGS " " cxxflags)
list(JOIN ZYK_DEB_LDFLAGS " " ldflags)
message(STATUS "Hardening: ${cppflags} ${cxxflags} -fcf-protection; linking ${ldflags}")
