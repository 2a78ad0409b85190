#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing the project needs.
# Idempotent: packages already present are skipped, and apt-get runs only when something is missing.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git ca-certificates clang libclang-rt-14-dev
  clang-format ccache
  # libraries
  libcurl4-openssl-dev libssl-dev libasio-dev libpugixml-dev libsystemd-dev libicu-dev
  libxlsxwriter-dev libzint-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6svg6
  # the designer's and preview's translations: lrelease at build time, Qt's own Persian texts
  qt6-l10n-tools qt6-translations-l10n
  # the faces reports name where Windows faces are missing (engine/render/FontSubstitutions.cpp):
  # Persian in Noto Sans/Naskh Arabic, Arial, Times New Roman and Courier New metric-compatible
  fonts-noto-core fonts-liberation2
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  python3 openssl poppler-utils dbus python3-dbus python3-dbusmock
  # barcodes read back from the PNG export
  zbar-tools
  xvfb xauth trayer lua5.4 hyperfine strace iproute2
  # the XLSX export read back (minizip; unzip -t of the Windows export) and a locale with a
  # decimal comma made by localedef (locales)
  libminizip-dev locales unzip
  # the differential test of PascalScript against a second Pascal compiler
  fp-compiler
  # the Windows build (cross-compiled, tested under Wine); dpkg-dev for `apt-get source pugixml`,
  # zint and qt6-base
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 dpkg-dev
  # zlib for the Windows build of libxlsxwriter (built from its Debian source package)
  libz-mingw-w64-dev
  # the Windows installer
  nsis
)

# The Windows build cross-compiles pugixml from its Debian source package, which needs a
# deb-src entry: the binary sources' entry again with `Types: deb-src`.
src_list=/etc/apt/sources.list.d/debian-src.sources
need_update=0
if [[ ! -e $src_list && -e /etc/apt/sources.list.d/debian.sources ]]; then
  if [[ $(id -u) -eq 0 ]]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$src_list"
    need_update=1
  else
    echo "install-deps: $src_list is missing; run this script as root to add it" >&2
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  if ((need_update)); then
    apt-get update -q
  fi
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: run this script as root (or with sudo) to install them" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
