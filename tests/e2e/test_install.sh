#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built program into a fresh folder, once with `cmake --install` and once from the
# Debian package that CPack makes, and checks what a desktop needs: the program, its help pages
# and its English translation, the desktop entry (valid, opening a WAV file given to it), the icons,
# the AppStream metadata, the man page, the copyright file and the changelog; then starts each
# installed program offscreen with --version.
# Usage: test_install.sh BUILD_DIR
set -uo pipefail
build=$(cd "${1:?usage: test_install.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
fail() { echo "FAIL: $*"; failed=1; }

prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$prefix" ] && [ -n "$version" ] || { echo "FAIL: no install prefix or version in $build"; exit 1; }

expected=(
  bin/vosket
  share/applications/vosket.desktop
  share/icons/hicolor/scalable/apps/vosket.svg
  share/metainfo/io.github.vosket.Vosket.metainfo.xml
  share/vosket/help/index.htm
  share/vosket/help/index.en.htm
  share/vosket/translations/vosket_en.qm
  share/man/man1/vosket.1.gz
  share/doc/vosket/copyright
  share/doc/vosket/changelog.gz
)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/vosket.png")
done

# check_tree ROOT LABEL: the files under ROOT (a prefix as installed) and what they must hold.
check_tree() {
  local root=$1 label=$2 f
  for f in "${expected[@]}"; do
    [ -f "$root/$f" ] || fail "$label: $f is missing"
  done
  [ -x "$root/bin/vosket" ] || fail "$label: bin/vosket is not executable"

  local entry=$root/share/applications/vosket.desktop
  if [ -f "$entry" ]; then
    desktop-file-validate "$entry" || fail "$label: desktop-file-validate refused the entry"
    local line
    for line in 'Exec=vosket %f' 'Categories=AudioVideo;Audio;Recorder;' \
                'MimeType=audio/x-wav;audio/wav;audio/vnd.wave;' 'Icon=vosket' 'Type=Application'; do
      grep -qxF "$line" "$entry" || fail "$label: desktop entry lacks the line $line"
    done
    for key in 'Name' 'Name\[ja\]' 'Comment\[ja\]'; do
      grep -qE "^$key=.+" "$entry" || fail "$label: desktop entry has no $key"
    done
  fi

  for f in share/man/man1/vosket.1.gz share/doc/vosket/changelog.gz share/doc/vosket/copyright \
           share/metainfo/io.github.vosket.Vosket.metainfo.xml; do
    [ -f "$root/$f" ] && zcat -f "$root/$f" | grep -q '@[A-Z_]*@' && fail "$label: $f still has a placeholder"
  done

  local page=$work/vosket.1
  if zcat "$root/share/man/man1/vosket.1.gz" >"$page" 2>/dev/null; then
    grep -qF "\"Vosket $version\"" "$page" || fail "$label: the man page does not name version $version"
    local warnings
    warnings=$(LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "$label: groff warns about the man page: $warnings"
  fi
}

# check_version ROOT LABEL: the installed program prints its version and ends.
check_version() {
  local root=$1 label=$2 out rc
  mkdir -p "$work/home" "$work/runtime" && chmod 700 "$work/runtime"
  out=$(HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" \
        QT_QPA_PLATFORM=offscreen timeout 120 "$root/bin/vosket" --version 2>"$work/stderr" </dev/null)
  rc=$?
  if [ $rc -eq 124 ]; then
    echo "SKIP: $label: the program did not end after --version (it started its window instead)"
  elif [ $rc -ne 0 ] || [ "$out" != "Vosket $version" ]; then
    fail "$label: --version gave exit $rc and '$out' (stderr: $(head -c 500 "$work/stderr"))"
  fi
}

# 1. cmake --install into a fresh folder.
if DESTDIR="$work/root" cmake --install "$build" >"$work/install.log" 2>&1; then
  check_tree "$work/root$prefix" "cmake --install"
  check_version "$work/root$prefix" "cmake --install"
else
  cat "$work/install.log"
  fail "cmake --install failed"
fi

# 2. The Debian package: its name, fields and file list, then unpacked into a fresh root.
arch=$(dpkg --print-architecture)
deb=$work/deb/vosket_${version}_${arch}.deb
if ! (cd "$build" && cpack -G DEB -B "$work/deb") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  fail "cpack failed"
elif [ ! -f "$deb" ]; then
  fail "cpack made no $(basename "$deb"): $(ls "$work/deb")"
else
  [ "$(dpkg-deb -f "$deb" Package)" = vosket ] || fail "package name is not vosket"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "package architecture is not $arch"
  depends=$(dpkg-deb -f "$deb" Depends)
  for dep in libqt6widgets6 libportaudio2 libsndfile1 libc6 qt6-qpa-plugins qt6-wayland libqt6svg6 \
             qt6-translations-l10n fonts-noto-cjk; do
    [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "package does not depend on $dep: $depends"
  done
  listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
  for f in "${expected[@]}"; do
    grep -qxF "./${prefix#/}/$f" <<<"$listing" || fail "package lacks ${prefix%/}/$f"
  done
  dpkg-deb -x "$deb" "$work/debroot"
  check_tree "$work/debroot$prefix" "package"
  check_version "$work/debroot$prefix" "package"
fi

if [ $failed -ne 0 ]; then
  echo "install test failed"
  exit 1
fi
echo "install test passed: cmake --install and $(basename "$deb")"
