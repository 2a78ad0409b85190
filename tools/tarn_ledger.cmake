# tarn_ledger: writes a sample raz.dat and rbz.dat for demonstrations and measurements.
add_executable(tarn_ledger ${CMAKE_CURRENT_LIST_DIR}/tarn_ledger.cpp)
target_link_libraries(tarn_ledger PRIVATE tarn_report_ledger)
tarn_set_warnings(tarn_ledger)
