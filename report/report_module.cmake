# The report module's script functions: the table of fifteen declarations and their dispatch.
tarn_add_library(tarn_report_functions ReportFunctions.cpp)
target_link_libraries(tarn_report_functions PUBLIC tarn_value tarn_report_data tarn_net)

# ReportModule: the report object with the function table (no Qt: the service links it).
if(TARGET tarn_script)
  tarn_add_library(tarn_report_module ReportModule.cpp DefaultReport.cpp)
  target_link_libraries(tarn_report_module PUBLIC tarn_report_functions tarn_report_engine)
endif()
