# Compiles through ccache where it is installed: a build from scratch on a machine that has built
# the same sources before (the test command removes its build folders every time) takes the
# unchanged objects from the cache. The cache keys on the sources' paths relative to this
# folder, so another clone of the project in another place shares it.
option(TARN_COMPILER_CACHE "Compile through ccache when it is installed" ON)
if(TARN_COMPILER_CACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(TARN_CCACHE ccache)
  if(TARN_CCACHE)
    set(launcher /usr/bin/env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${TARN_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  endif()
endif()
