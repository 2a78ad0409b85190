# Script values and built-ins on their own: text appends, number texts, FormatFloat.
add_executable(tarn_bench_values ${CMAKE_CURRENT_LIST_DIR}/ValueBench.cpp)
target_link_libraries(tarn_bench_values PRIVATE tarn_builtins benchmark::benchmark)
tarn_set_warnings(tarn_bench_values)
