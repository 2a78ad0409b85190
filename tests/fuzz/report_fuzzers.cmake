# libFuzzer targets of the report engine: the .fr3 reader and memo expression expansion.
# Included from this folder's CMakeLists.txt when fuzzers are built.
foreach(fuzzer Fr3ReaderFuzzer MemoTextFuzzer)
  add_executable(${fuzzer} ${CMAKE_CURRENT_LIST_DIR}/${fuzzer}.cpp)
  target_link_libraries(${fuzzer} PRIVATE tarn_report_engine)
  target_compile_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
  target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
  tarn_set_warnings(${fuzzer})
endforeach()
