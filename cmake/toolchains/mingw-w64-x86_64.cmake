# Cross-compiling the project's programs for 64-bit Windows with Debian's mingw-w64. The programs
# link libgcc, libstdc++ and winpthread statically, so each .exe runs on Windows (or Wine) alone.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-base.cmake)

# Windows 7 API level for Asio and WinHTTP; the wide (UTF-16) Win32 functions throughout;
# mingw's localtime_r and gmtime_r for the portable code.
set(CMAKE_CXX_FLAGS_INIT "-D_WIN32_WINNT=0x0601 -DWINVER=0x0601 -DNOMINMAX -DUNICODE -D_UNICODE -D_POSIX_THREAD_SAFE_FUNCTIONS=200112L")
# An 8 MB main-thread stack as on Linux: the script engine allows scripts up to 4 MB of native
# stack before it reports "Recursion too deep", and Windows' default is 1 MB.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--stack,8388608")

# Qt for Windows, built by scripts/build-qt-windows.sh (it prints the folder): its packages
# are searched there, and its build tools (moc, rcc, uic) are the host's Qt of the same version.
if(TARN_WINDOWS_QT_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TARN_WINDOWS_QT_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${TARN_WINDOWS_QT_PREFIX})
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()

# Tests and test discovery run the Windows programs through Wine.
find_program(TARN_WINE_PROGRAM NAMES wine wine64)
if(TARN_WINE_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARN_WINE_PROGRAM})
endif()
