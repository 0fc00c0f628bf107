#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test. Idempotent: only what is
# missing is installed.
set -euo pipefail

PACKAGES=(
  # toolchain and test frameworks
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the platform layer's services
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libwebp-dev libpng-dev libjpeg62-turbo-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-liberation2
  libpixman-1-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libasound2-dev libcups2-dev libx11-dev libxfixes-dev
  # the desktop portal's file chooser, and the private session bus of its test
  libdbus-1-dev dbus-daemon
  # the asset generator
  libcairo2-dev librsvg2-dev libimagequant-dev libvorbis-dev libogg-dev
  # the desktop wallpaper setting, with its schemas, used by the wallpaper tests
  libglib2.0-bin gsettings-desktop-schemas
  # the mixer's test on a private sound server (ALSA's pulse plugin gives its "Master")
  pulseaudio pulseaudio-utils libasound2-plugins
  # end-to-end tests of the real window
  xvfb xauth xdotool
  # the game on Wayland: a compositor on the private X server; the desktop's scale (xrdb)
  weston x11-xserver-utils
  # the end-to-end checkers
  python3
  # the installed game's desktop files are validated, and the Debian package is built and read
  desktop-file-utils appstream dpkg-dev lintian
  # printing tests: a private print server with a file queue, and the PDF inspectors
  cups-daemon cups-client poppler-utils
  # the engine's differential tests once more on an emulated processor without AVX2
  qemu-user
  # the desktop's file choosers and opener, so that the tests are seen to pass with them installed
  zenity kdialog xdg-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available to install them:" >&2
  echo "  ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
