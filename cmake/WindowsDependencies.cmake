# Libraries of the Windows build that Debian does not ship built for mingw: GoogleTest from the
# sources in /usr/src/googletest, pugixml from its Debian source package (fetched into the build
# folder, never into the source tree), and Asio's headers (header-only, Winsock as it is).

set(TARN_WINDOWS_DEPS_DIR ${CMAKE_BINARY_DIR}/_deps)

# Asio: its headers alone, without the rest of the host's /usr/include.
set(tarn_asio_include ${TARN_WINDOWS_DEPS_DIR}/asio-include)
if(NOT EXISTS ${tarn_asio_include}/asio.hpp)
  if(NOT EXISTS /usr/include/asio.hpp)
    message(FATAL_ERROR "Asio's headers are missing: install libasio-dev")
  endif()
  file(MAKE_DIRECTORY ${tarn_asio_include})
  file(CREATE_LINK /usr/include/asio.hpp ${tarn_asio_include}/asio.hpp SYMBOLIC)
  file(CREATE_LINK /usr/include/asio ${tarn_asio_include}/asio SYMBOLIC)
endif()
include_directories(SYSTEM ${tarn_asio_include})

# pugixml: the Debian source package, unpacked once per build folder.
set(tarn_pugixml_root ${TARN_WINDOWS_DEPS_DIR}/pugixml-source)
file(GLOB tarn_pugixml_dirs LIST_DIRECTORIES true ${tarn_pugixml_root}/pugixml-*)
if(NOT tarn_pugixml_dirs)
  file(MAKE_DIRECTORY ${tarn_pugixml_root})
  message(STATUS "Fetching pugixml's Debian source package")
  execute_process(COMMAND apt-get source pugixml WORKING_DIRECTORY ${tarn_pugixml_root}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "apt-get source pugixml failed (it needs a deb-src entry, which "
                        "scripts/install-deps.sh adds):\n${err}")
  endif()
  file(GLOB tarn_pugixml_dirs LIST_DIRECTORIES true ${tarn_pugixml_root}/pugixml-*)
endif()
list(GET tarn_pugixml_dirs 0 tarn_pugixml_dir)
add_library(pugixml STATIC ${tarn_pugixml_dir}/src/pugixml.cpp)
target_include_directories(pugixml SYSTEM PUBLIC ${tarn_pugixml_dir}/src)
add_library(pugixml::pugixml ALIAS pugixml)

# GoogleTest and GoogleMock from Debian's sources, under the names find_package(GTest) gives.
if(TARN_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${TARN_WINDOWS_DEPS_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(lib gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
endif()
