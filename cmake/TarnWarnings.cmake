# tarn_set_warnings(target): the project's warning flags, errors when TARN_WARNINGS_AS_ERRORS is on.
function(tarn_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wimplicit-fallthrough)
  if(TARN_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# tarn_add_library(name SOURCES...): a static library of the project with its warnings.
function(tarn_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  tarn_set_warnings(${name})
endfunction()

# tarn_add_test(name SOURCES... LIBS libs... [OWN_NETWORK]): one GoogleTest executable registered
# with CTest. OWN_NETWORK runs it (and its test discovery) in a network namespace of its own.
function(tarn_add_test name)
  cmake_parse_arguments(T "OWN_NETWORK" "" "SOURCES;LIBS;LABELS;RESOURCE_LOCK" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  tarn_set_warnings(${name})
  if(T_OWN_NETWORK)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
                                             ${PROJECT_SOURCE_DIR}/tests/own-network.sh)
  endif()
  # RESOURCE_LOCK keeps tests that need the same fixed resource (UDP port 27272) apart. The
  # discovery passes its properties on as one flattened list, so only single values go through
  # it; the labels, a list, are set by a file that CTest reads after the discovered tests.
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(T_RESOURCE_LOCK)
    list(APPEND properties RESOURCE_LOCK "${T_RESOURCE_LOCK}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_TESTS
                       PROPERTIES ${properties})
  if(T_LABELS)
    set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
    file(WRITE ${labels_file}
         "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${T_LABELS}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
  endif()
endfunction()
