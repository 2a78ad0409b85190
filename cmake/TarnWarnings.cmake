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

# tarn_add_test(name SOURCES... LIBS libs...): one GoogleTest executable registered with CTest.
function(tarn_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;RESOURCE_LOCK" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  tarn_set_warnings(${name})
  # RESOURCE_LOCK keeps tests that need the same fixed resource (UDP port 27272) apart.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}"
                       RESOURCE_LOCK "${T_RESOURCE_LOCK}"
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
