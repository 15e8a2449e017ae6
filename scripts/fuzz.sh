#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds every libFuzzer target with clang into BUILD_DIR and runs each for SECONDS on a copy of
# its seed corpus (fuzz/corpus/<what>/), so that the corpus in the tree stays as committed.
#   scripts/fuzz.sh [BUILD_DIR] [SECONDS]     (make fuzz: build-fuzz, FUZZ_SECONDS or 60)
set -euo pipefail
BUILD_DIR=${1:-build-fuzz}
RUN_SECONDS=${2:-60}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD_DIR" -DVOSKET_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"

status=0
shopt -s nullglob
for exe in "$BUILD_DIR"/fuzz_*; do
  [ -x "$exe" ] && [ -f "$exe" ] || continue
  name=${exe##*/fuzz_}
  corpus="$WORK/$name"
  mkdir -p "$corpus"
  if [ -d "$ROOT/fuzz/corpus/$name" ]; then cp -r "$ROOT/fuzz/corpus/$name/." "$corpus/"; fi
  echo "== fuzz_$name for ${RUN_SECONDS} s"
  if ! "$exe" -max_total_time="$RUN_SECONDS" -print_final_stats=1 -artifact_prefix="$BUILD_DIR/crash-$name-" \
      "$corpus"; then
    echo "fuzz_$name found a fault; the input is in $BUILD_DIR/crash-$name-*" >&2
    status=1
  fi
done
exit $status
