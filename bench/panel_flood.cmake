# The panel's window under a flood of status datagrams; panel_flood.sh runs it under Xvfb and
# times the program's start to a listening window.
add_executable(tarn_panel_flood_driver ${CMAKE_CURRENT_LIST_DIR}/PanelFloodDriver.cpp
                                       ${PROJECT_SOURCE_DIR}/tests/fakes/FakeServiceControl.cpp)
target_include_directories(tarn_panel_flood_driver PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(tarn_panel_flood_driver PRIVATE tarn_panel_widgets Threads::Threads)
tarn_set_warnings(tarn_panel_flood_driver)
