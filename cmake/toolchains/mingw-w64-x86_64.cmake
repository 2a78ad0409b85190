# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads). The programs link
# libgcc, libstdc++ and winpthread statically, so each .exe runs on Windows (or Wine) alone.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARN_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TARN_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TARN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must not hand the host's Linux libraries to the Windows build.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${TARN_MINGW_TRIPLET}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Windows 7 API level for Asio and WinHTTP; the wide (UTF-16) Win32 functions throughout;
# mingw's localtime_r and gmtime_r for the portable code.
set(CMAKE_CXX_FLAGS_INIT "-D_WIN32_WINNT=0x0601 -DWINVER=0x0601 -DNOMINMAX -DUNICODE -D_UNICODE -D_POSIX_THREAD_SAFE_FUNCTIONS=200112L")
# An 8 MB main-thread stack as on Linux: the script engine allows scripts up to 4 MB of native
# stack before it reports "Recursion too deep", and Windows' default is 1 MB.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--stack,8388608")

# Tests and test discovery run the Windows programs through Wine.
find_program(TARN_WINE_PROGRAM NAMES wine wine64)
if(TARN_WINE_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARN_WINE_PROGRAM})
endif()
