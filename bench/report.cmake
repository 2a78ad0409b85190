# Report engine speed: load and prepare of a one-page and a 100-page report.
add_executable(report_bench ${CMAKE_CURRENT_LIST_DIR}/report.cpp)
target_link_libraries(report_bench PRIVATE tarn_report_engine benchmark::benchmark)
tarn_set_warnings(report_bench)
