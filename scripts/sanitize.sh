#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (gcc) into BUILD_DIR and
# runs the whole test suite there. Every report is fatal: the test that made it fails.
#   scripts/sanitize.sh [BUILD_DIR] [JOBS]     (make sanitize: build-sanitize, JOBS or nproc)
set -euo pipefail
BUILD_DIR=${1:-build-sanitize}
JOBS=${2:-$(nproc)}
ROOT=$(cd "$(dirname "$0")/.." && pwd)

flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"

# The test programs, and the end-to-end scripts' runs of the program, inherit these.
asan="halt_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$BUILD_DIR"
status=0
# The tests on the real sound stack: the end-to-end scripts and the PortAudio backend's own test.
real_sound='^(e2e_|PortAudioBackend\.)'
# The GoogleTest programs free what they allocate: a leak there fails its test.
ASAN_OPTIONS="$asan:strict_string_checks=1:detect_leaks=1" ctest --output-on-failure -j "$JOBS" --timeout 900 -E "$real_sound" || status=1
# On the real sound stack, ALSA's plug-ins (loaded by PortAudio's device scan, unloaded again by
# libasound) leave blocks behind, reported from a module no longer there: no leak check there.
# Nor strict string checks: libxkbcommon-x11 (under Xvfb) passes strndup a buffer that is not
# NUL-terminated, which strndup allows.
ASAN_OPTIONS="$asan:detect_leaks=0" ctest --output-on-failure -j "$JOBS" --timeout 900 -R "$real_sound" || status=1
exit $status
