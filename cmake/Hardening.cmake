# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening that Debian builds its packages with, for every Release build (the package's, and
# the one the tests run, so that they test what is shipped): fortified libc calls, stack
# protection, a read-only relocation table bound at start-up, and a position-independent program.
# Only Release: the sanitizers' build (RelWithDebInfo) instruments the same calls itself.
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(release $<CONFIG:Release>)
# -U first: a compiler that defines it already would otherwise warn of the redefinition.
add_compile_options($<${release}:-U_FORTIFY_SOURCE> $<${release}:-D_FORTIFY_SOURCE=2>
                    $<${release}:-fstack-protector-strong>)
add_link_options($<${release}:LINKER:-z,relro> $<${release}:LINKER:-z,now>)
unset(release)
