#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what it installs, what it depends on,
# and that lintian finds no error and no warning in it.
#   debian_package.sh BUILD_DIR APP_ID
set -uo pipefail
build=$(realpath "$1") app_id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/out/velmora_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: cpack wrote no package" >&2; cat "$work/cpack.log" >&2; exit 1; }

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\./#/#' >"$work/files"
for f in /usr/games/velmora /usr/libexec/velmora/about.exe /usr/share/velmora/Velmora.rf \
         /usr/share/velmora/Image/15.bmp /usr/share/velmora/Video/0.avi /usr/share/velmora/Music/Track05.ogg \
         "/usr/share/applications/$app_id.desktop" "/usr/share/metainfo/$app_id.metainfo.xml" \
         "/usr/share/icons/hicolor/48x48/apps/$app_id.png" /usr/share/man/man6/velmora.6.gz \
         /usr/share/velmora/about.exe /usr/share/doc/velmora/copyright /usr/share/doc/velmora/changelog.gz; do
  grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
grep -q "^/usr/share/velmora/folder/$" "$work/files" || fail "the package lacks the saved-games folder"
! grep -E "velmora_gallery|Records\.zrr|\.vpf$|/build/" "$work/files" || fail "the package holds files of the build"

# Every library the two programs load comes from a package the game depends on.
depends=$(dpkg-deb -f "$deb" Depends)
[[ "$depends" == *libsdl2-2.0-0* ]] || fail "the package does not depend on SDL: $depends"
dpkg-deb -x "$deb" "$work/root"
for program in usr/games/velmora usr/libexec/velmora/about.exe; do
  # Each library the program names (not what those load in turn), where the loader finds it, and
  # the package that installed that file.
  for soname in $(readelf -d "$work/root/$program" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
    path=$(ldd "$work/root/$program" | awk -v so="$soname" '$1 == so && $3 ~ /^\// {print $3}')
    [ -n "$path" ] || { fail "$program: the loader does not find $soname"; continue; }
    package=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null)
    package=${package%%:*}
    [ -n "$package" ] || { fail "no package holds $path"; continue; }
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] \
      || fail "$program loads $soname from $package, which the package does not depend on: $depends"
  done
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"

# Errors and warnings only: lintian's informational tags are advice. Its cache goes with the work
# folder, and it is told that running as root (a CI container) is meant.
if command -v lintian >/dev/null; then
  HOME=$work lintian --allow-root --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 \
    || { cat "$work/lintian.log" >&2; fail "lintian reports errors or warnings"; }
else
  fail "lintian is not installed (scripts/setup.sh installs it)"
fi

[ "$failures" -eq 0 ]
