# Libraries of the Windows build that Debian does not ship built for mingw: GoogleTest from the
# sources in /usr/src/googletest, pugixml, libxlsxwriter and zint from their Debian source
# packages (fetched into the build folder, never into the source tree), and Asio's headers
# (header-only, Winsock as it is).

set(TARN_WINDOWS_DEPS_DIR ${CMAKE_BINARY_DIR}/_deps)

# The unpacked source of a Debian source package, fetched once per build folder, in `out`.
function(tarn_debian_source package out)
  set(root ${TARN_WINDOWS_DEPS_DIR}/${package}-source)
  file(GLOB dirs LIST_DIRECTORIES true ${root}/${package}-*)
  if(NOT dirs)
    file(MAKE_DIRECTORY ${root})
    message(STATUS "Fetching ${package}'s Debian source package")
    execute_process(COMMAND apt-get source ${package} WORKING_DIRECTORY ${root}
                    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "apt-get source ${package} failed (it needs a deb-src entry, which "
                          "scripts/install-deps.sh adds):\n${err}")
    endif()
    file(GLOB dirs LIST_DIRECTORIES true ${root}/${package}-*)
  endif()
  list(GET dirs 0 dir)
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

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

# pugixml, from its Debian source package.
tarn_debian_source(pugixml tarn_pugixml_dir)
add_library(pugixml STATIC ${tarn_pugixml_dir}/src/pugixml.cpp)
target_include_directories(pugixml SYSTEM PUBLIC ${tarn_pugixml_dir}/src)
add_library(pugixml::pugixml ALIAS pugixml)

# libxlsxwriter, from its Debian source package, as a static library with the minizip it bundles
# and zlib from libz-mingw-w64-dev.
tarn_debian_source(libxlsxwriter tarn_xlsxwriter_dir)
find_library(TARN_MINGW_ZLIB NAMES libz.a)
find_path(TARN_MINGW_ZLIB_INCLUDE zlib.h)
if(NOT TARN_MINGW_ZLIB OR NOT TARN_MINGW_ZLIB_INCLUDE)
  message(FATAL_ERROR "zlib for mingw is missing: install libz-mingw-w64-dev")
endif()
enable_language(C)
set(x ${tarn_xlsxwriter_dir})
add_library(xlsxwriter STATIC
  ${x}/src/app.c ${x}/src/chart.c ${x}/src/chartsheet.c ${x}/src/comment.c
  ${x}/src/content_types.c ${x}/src/core.c ${x}/src/custom.c ${x}/src/drawing.c ${x}/src/format.c
  ${x}/src/hash_table.c ${x}/src/metadata.c ${x}/src/packager.c ${x}/src/relationships.c
  ${x}/src/shared_strings.c ${x}/src/styles.c ${x}/src/table.c ${x}/src/theme.c
  ${x}/src/utility.c ${x}/src/vml.c ${x}/src/workbook.c ${x}/src/worksheet.c ${x}/src/xmlwriter.c
  ${x}/third_party/minizip/ioapi.c ${x}/third_party/minizip/zip.c
  ${x}/third_party/minizip/iowin32.c ${x}/third_party/tmpfileplus/tmpfileplus.c
  ${x}/third_party/dtoa/emyg_dtoa.c)
# Numbers by its own writer, free of the C runtime's locale; no MD5, which only tells repeated
# images apart.
target_compile_definitions(xlsxwriter PRIVATE USE_DTOA_LIBRARY USE_NO_MD5)
# The packager opens the workbook's file by its UTF-8 name through the wide Win32 calls only
# where mingw is not named; so named, it takes the ANSI code page and a Persian file name fails.
set_source_files_properties(${x}/src/packager.c PROPERTIES COMPILE_OPTIONS -U__MINGW32__)
target_include_directories(xlsxwriter SYSTEM PUBLIC ${x}/include
                           PRIVATE ${x}/include/xlsxwriter ${TARN_MINGW_ZLIB_INCLUDE})
target_link_libraries(xlsxwriter PUBLIC ${TARN_MINGW_ZLIB})
add_library(xlsxwriter::xlsxwriter ALIAS xlsxwriter)
# The tests read workbooks back with the minizip reader bundled beside it.
if(TARN_BUILD_TESTS)
  add_library(tarn_test_minizip STATIC ${x}/third_party/minizip/ioapi.c
                                       ${x}/third_party/minizip/unzip.c)
  target_include_directories(tarn_test_minizip SYSTEM PUBLIC ${x}/third_party/minizip
                                                             ${TARN_MINGW_ZLIB_INCLUDE})
  target_link_libraries(tarn_test_minizip PUBLIC ${TARN_MINGW_ZLIB})
endif()
unset(x)
# zint: the backend library of its Debian source package (the encoders and the vector output),
# static, without PNG output (Debian has no libpng for mingw) and without its Qt frontend.
tarn_debian_source(zint tarn_zint_dir)
enable_language(C)
# zint_SRCS of zint's backend/CMakeLists.txt (2.11): keep in step with the packaged version.
set(tarn_zint_sources
    common.c library.c large.c reedsol.c gs1.c eci.c general_field.c
    bc412.c code.c code128.c 2of5.c upcean.c telepen.c medical.c plessey.c rss.c
    postal.c auspost.c imail.c mailmark.c
    code16k.c codablock.c dmatrix.c pdf417.c qr.c maxicode.c composite.c aztec.c code49.c
    code1.c gridmtx.c hanxin.c dotcode.c ultra.c
    vector.c ps.c svg.c emf.c bmp.c pcx.c gif.c png.c tif.c raster.c output.c)
list(TRANSFORM tarn_zint_sources PREPEND ${tarn_zint_dir}/backend/)
add_library(zint STATIC ${tarn_zint_sources})
target_compile_definitions(zint PRIVATE NO_PNG)
target_include_directories(zint SYSTEM INTERFACE ${tarn_zint_dir}/backend)
add_library(zint::zint ALIAS zint)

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
