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
  # A working tree in the middle of a change may name test files not written yet; with this
  # option such a test is left out instead of failing the whole configure.
  if(TARN_SKIP_INCOMPLETE_TESTS)
    foreach(src ${T_SOURCES})
      if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
        message(STATUS "leaving out ${name}: ${src} is missing")
        return()
      endif()
    endforeach()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  tarn_set_warnings(${name})
  if(T_OWN_NETWORK)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
                                             ${PROJECT_SOURCE_DIR}/tests/own-network.sh)
  endif()
  # RESOURCE_LOCK keeps tests that need the same fixed resource (UDP port 27272) apart.
  # Only the properties that are given: an empty value would swallow the next property's name.
  # The environment comes last and holds one value, since the discovery passes the list on
  # flattened.
  set(properties)
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  if(T_RESOURCE_LOCK)
    list(APPEND properties RESOURCE_LOCK "${T_RESOURCE_LOCK}")
  endif()
  list(APPEND properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
