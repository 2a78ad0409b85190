# The report module's script functions: the table of fifteen declarations and their dispatch.
tarn_add_library(tarn_report_functions ReportFunctions.cpp)
target_link_libraries(tarn_report_functions PUBLIC tarn_value tarn_report_data tarn_net)
