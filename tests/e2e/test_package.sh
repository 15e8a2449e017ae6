#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as Debian's tools judge it: lintian finds no error and no warning, the program
# of a Release build is hardened (lintian reports its lack only as information), the AppStream
# metadata and the desktop entry validate, the compressed files are reproducible, every file is
# root's with a plain mode, and the icon comes in each size of the theme.
# The package is made from BUILD_DIR's compiled tree, for /usr as `make package` makes it; the
# program inside looks for its help page under BUILD_DIR's prefix, which none of these checks reads.
# Usage: test_package.sh BUILD_DIR
set -uo pipefail
build=$(cd "${1:?usage: test_package.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
fail() { echo "FAIL: $*"; failed=1; }

if ! (cd "$build" && cpack -G DEB -B "$work/deb" -D CPACK_PACKAGING_INSTALL_PREFIX=/usr) >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack failed"
  exit 1
fi
deb=$(ls "$work"/deb/vosket_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: cpack made no package: $(ls "$work/deb")"; exit 1; }
root=$work/root
dpkg-deb -x "$deb" "$root"

# lintian: every tag down to information, so that the hardening tags (information only) show too.
# It says so when it runs as root, which CI does; that notice is no finding.
lintian --fail-on error,warning --info "$deb" >"$work/lintian.log" 2>&1 || fail "lintian failed"
grep -vxF 'running with root privileges is not recommended!' "$work/lintian.log" | grep '^[EW]: ' &&
  fail "lintian reports errors or warnings"

# The hardening itself, from the program's ELF headers: PIE, relro and bindnow, fortified calls
# and stack protection. Only a Release build has it (the sanitizers' build instruments instead).
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
if [ "$build_type" = Release ]; then
  grep 'hardening-' "$work/lintian.log" && fail "lintian finds the program unhardened"
  program=$root/usr/bin/vosket
  LC_ALL=C readelf -h "$program" | grep -q 'Type:[[:space:]]*DYN' || fail "the program is not position-independent"
  LC_ALL=C readelf -lW "$program" | grep -q 'GNU_RELRO' || fail "the program has no relro segment"
  LC_ALL=C readelf -dW "$program" | grep -qE 'BIND_NOW|FLAGS_1.*NOW' || fail "the program is not linked with -z now"
  symbols=$(LC_ALL=C readelf --dyn-syms -W "$program")
  grep -qE ' UND __[a-z_]+_chk' <<<"$symbols" || fail "the program calls no fortified libc function"
  grep -q ' UND __stack_chk_fail' <<<"$symbols" || fail "the program has no stack protection"
else
  echo "SKIP: the hardening checks: $build is a '$build_type' build, which is not hardened"
fi

# Ownership and modes: root:root, directories and the program 0755, every other file 0644.
while read -r mode owner _ _ _ path _; do
  [ "$owner" = root/root ] || fail "$path belongs to $owner"
  case "$mode" in
    d*) [ "$mode" = drwxr-xr-x ] || fail "$path has mode $mode" ;;
    *) if [ "$path" = ./usr/bin/vosket ]; then want=-rwxr-xr-x; else want=-rw-r--r--; fi
       [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want" ;;
  esac
done < <(dpkg-deb -c "$deb")

# The compressed files carry neither a name nor a time (gzip -n), and the man page reads.
for gz in usr/share/man/man1/vosket.1.gz usr/share/doc/vosket/changelog.gz; do
  if [ ! -f "$root/$gz" ]; then
    fail "$gz is missing"
    continue
  fi
  header=$(od -An -tx1 -N10 "$root/$gz" | tr -d ' \n')
  # ID1 ID2 deflate, flags 0 (no name), a zero time
  [[ $header == 1f8b0800000000000* ]] || fail "$gz has a name or a time in its header: $header"
done
gzip -t "$root/usr/share/man/man1/vosket.1.gz" || fail "the man page is no gzip file"
zcat "$root/usr/share/doc/vosket/changelog.gz" >"$work/changelog"
dpkg-parsechangelog -l "$work/changelog" -S Version >"$work/clv" 2>&1 ||
  fail "the changelog does not parse: $(cat "$work/clv")"
[ "$(cat "$work/clv")" = "$(dpkg-deb -f "$deb" Version)" ] || fail "the changelog's version is not the package's"
grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$root/usr/share/doc/vosket/copyright" || fail "the copyright file is not in the machine-readable format"

# The control fields the archive's tools read.
[ "$(dpkg-deb -f "$deb" Section)" = sound ] || fail "the section is not sound"
[ "$(dpkg-deb -f "$deb" Priority)" = optional ] || fail "the priority is not optional"
description=$(dpkg-deb -f "$deb" Description)
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "the description has no long part: $description"

# AppStream and the desktop entry.
metainfo=$root/usr/share/metainfo/io.github.vosket.Vosket.metainfo.xml
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli refused the metainfo"
  grep -qF "<release version=\"$(dpkg-deb -f "$deb" Version)\"" "$metainfo" ||
    fail "the metainfo's release is not the package's version"
  launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
  [ -f "$root/usr/share/applications/$launchable" ] || fail "the metainfo launches $launchable, which is not installed"
else
  fail "no metainfo at ${metainfo#"$root"}"
fi
desktop-file-validate "$root/usr/share/applications/vosket.desktop" || fail "desktop-file-validate refused the entry"

# The icon at every size of the theme: a PNG of that width and height (from its IHDR chunk).
for size in 16 24 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/vosket.png
  if [ ! -f "$png" ]; then
    fail "no ${size}x${size} icon"
    continue
  fi
  head=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
  [ "${head:0:16}" = 89504e470d0a1a0a ] || fail "the ${size}x${size} icon is no PNG"
  [ $((16#${head:32:8})) -eq "$size" ] && [ $((16#${head:40:8})) -eq "$size" ] ||
    fail "the ${size}x${size} icon is $((16#${head:32:8}))x$((16#${head:40:8}))"
done

if [ $failed -ne 0 ]; then
  cat "$work/lintian.log"
  echo "package test failed"
  exit 1
fi
echo "package test passed: $(basename "$deb")"
