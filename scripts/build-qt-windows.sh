#!/usr/bin/env bash
# Builds Qt 6 for the Windows programs (mingw-w64, shared DLLs) from Debian's own source package
# of the host's Qt, once per machine: the result is kept under ~/.cache/tarn, keyed by Qt's
# version and the switches below, and later runs reuse it. Prints the install folder last.
#
# Only what the programs use: Core, Gui, Widgets, Network (UDP only), PrintSupport and the
# windows and offscreen platform plugins, with Qt's bundled image and font libraries, and the
# test library the window tests drive the programs with. Widgets no window shows are left out.
# Debian's source leaves out the tablet header the windows plugin includes, and with OpenGL off
# the plugin needs dynamic OpenGL switched off as well.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${TARN_JOBS:-2}

version=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/+.*//')
switches=(
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_jpeg=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF
  -DFEATURE_ssl=OFF -DFEATURE_http=OFF -DFEATURE_networkproxy=OFF -DFEATURE_dtls=OFF
  -DFEATURE_ocsp=OFF -DFEATURE_sctp=OFF -DFEATURE_gssapi=OFF -DFEATURE_brotli=OFF
  -DFEATURE_schannel=OFF -DFEATURE_dnslookup=OFF -DFEATURE_networkdiskcache=OFF
  -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF
  -DFEATURE_movie=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_sessionmanager=OFF
  -DFEATURE_mdiarea=OFF -DFEATURE_dial=OFF
  -DFEATURE_lcdnumber=OFF -DFEATURE_keysequenceedit=OFF -DFEATURE_commandlinkbutton=OFF
  -DFEATURE_wizard=OFF -DFEATURE_columnview=OFF -DFEATURE_datawidgetmapper=OFF -DFEATURE_undoview=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  # -O1 throughout instead of Qt's -O2, and -O3 for Core and Gui: the first build on a new
  # machine is most of the test command's time, and the programs' windows need no more.
  -DQT_USE_DEFAULT_CMAKE_OPTIMIZATION_FLAGS=ON
  "-DCMAKE_C_FLAGS_RELEASE=-O1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG"
)
key=$(printf '%s\n' "$version" "${switches[@]}" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tarn
prefix=$cache/qt-$version-mingw-$key
if [[ -e $prefix/.complete ]]; then
  echo "$prefix"
  exit 0
fi

work=$cache/qt-$version-mingw-$key.work
mkdir -p "$work"
began=$(date +%s)
if [[ ! -d $work/src ]]; then
  echo "build-qt-windows: fetching Debian's source of qt6-base $version" >&2
  rm -rf "$work/fetch" && mkdir -p "$work/fetch"
  (cd "$work/fetch" && apt-get source -q qt6-base="$(dpkg-query -W -f='${Version}' qt6-base-dev)" >&2)
  mv "$(find "$work/fetch" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -1)" "$work/src"
  rm -rf "$work/fetch"
fi

echo "build-qt-windows: configuring" >&2
cmake -S "$work/src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64-base.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  "${switches[@]}" >"$work/configure.log" 2>&1 ||
  { tail -40 "$work/configure.log" >&2; exit 1; }
echo "build-qt-windows: building (about 1,000 compilations)" >&2
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 ||
  { grep -m5 -B2 -A8 'error' "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1
touch "$prefix/.complete"
echo "build-qt-windows: built in $(($(date +%s) - began)) s" >&2
rm -rf "$work"
echo "$prefix"
