# tarn_report: the command-line tool over the report engine (needs the script engine and Qt Gui).
if(TARGET tarn_report_module AND TARGET tarn_render)
  add_executable(tarn_report ${CMAKE_CURRENT_LIST_DIR}/tarn_report.cpp)
  target_link_libraries(tarn_report PRIVATE tarn_report_module tarn_render)
  target_compile_definitions(tarn_report PRIVATE TARN_VERSION="${PROJECT_VERSION}")
  tarn_set_warnings(tarn_report)
endif()
