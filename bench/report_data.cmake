# Load_Data over a large generated ledger: a Google Benchmark program and a one-shot driver
# that load_data_vs_cat.sh times against cat of the same files; the ledger data set over one.
add_executable(tarn_bench_load_data ${CMAKE_CURRENT_LIST_DIR}/LoadDataBench.cpp)
target_link_libraries(tarn_bench_load_data PRIVATE tarn_report_ledger benchmark::benchmark)
tarn_set_warnings(tarn_bench_load_data)

add_executable(tarn_load_data_driver ${CMAKE_CURRENT_LIST_DIR}/LoadDataDriver.cpp)
target_link_libraries(tarn_load_data_driver PRIVATE tarn_report_data)
tarn_set_warnings(tarn_load_data_driver)
# The service pays no process start per Load_Data; the C++ runtime linked in keeps the dynamic
# loader's relocations of it (about 2 ms here, measured) out of the driver's figure, so that it
# starts like cat, which needs only the C library.
target_link_options(tarn_load_data_driver PRIVATE -static-libstdc++ -static-libgcc)

# The ledger data set over a generated raz.dat of 1,000,000 records: open, walk, bytes per row.
add_executable(tarn_bench_ledger_data_set ${CMAKE_CURRENT_LIST_DIR}/LedgerDataSetBench.cpp)
target_link_libraries(tarn_bench_ledger_data_set PRIVATE tarn_report_ledger_set tarn_report_ledger
                      benchmark::benchmark)
tarn_set_warnings(tarn_bench_ledger_data_set)
