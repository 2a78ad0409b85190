# The panel's window (Qt Widgets) on top of tarn_panel_core, the program backup_panel and the
# install rules that put both programs into one folder the user owns.
set(CMAKE_AUTOMOC ON)

# The report actions' order of steps, without Qt.
tarn_add_library(tarn_panel_report_actions ReportActions.cpp EngineErrorText.cpp)
target_link_libraries(tarn_panel_report_actions PUBLIC tarn_report_engine tarn_platform)

tarn_add_library(tarn_panel_widgets PanelWindow.cpp TrayImageList.cpp
                  ScriptMessageBox.cpp)
target_link_libraries(tarn_panel_widgets PUBLIC tarn_panel_core tarn_panel_report_actions
                                                tarn_shared tarn_platform tarn_report_module
                                                tarn_report_ui Qt6::Widgets Qt6::Network)

add_executable(backup_panel main.cpp)
target_link_libraries(backup_panel PRIVATE tarn_panel_widgets)
# A window program on Windows: no console of its own beside the tray icon.
set_target_properties(backup_panel PROPERTIES WIN32_EXECUTABLE ON)
target_compile_definitions(backup_panel PRIVATE TARN_VERSION="${PROJECT_VERSION}")
tarn_set_warnings(backup_panel)

if(WIN32)
  return()  # the Windows programs are installed by the Windows setup (packaging/windows)
endif()

# Installed into one folder that the user can write, since the programs keep setup.txt and
# rep1.fr3 beside themselves: by default ~/.local/lib/tarn, with links in ~/.local/bin.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix" FORCE)
endif()
set(TARN_PROGRAM_DIR lib/tarn)
set(tarn_programs backup_panel backup_agent)
install(TARGETS ${tarn_programs} RUNTIME DESTINATION ${TARN_PROGRAM_DIR})
install(FILES backup_panel.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(program ${tarn_programs})
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK \"../${TARN_PROGRAM_DIR}/${program}\" \"\${bin}/${program}\" SYMBOLIC)
    message(STATUS \"Link: \${bin}/${program}\")")
endforeach()
# The launcher names the installed program by its full path: ~/.local/bin is not always on
# the desktop's search path.
install(CODE "
  set(apps \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications\")
  file(MAKE_DIRECTORY \"\${apps}\")
  file(WRITE \"\${apps}/backup_panel.desktop\" \"[Desktop Entry]
Type=Application
Name=Tarn Backup Panel
Name[fa]=کپی اتوماتیک تارن
Comment=Settings, status log and service control of the Tarn automatic backup
Exec=\${CMAKE_INSTALL_PREFIX}/${TARN_PROGRAM_DIR}/backup_panel
Icon=backup_panel
Terminal=false
Categories=Office;Finance;
\")
  message(STATUS \"Launcher: \${apps}/backup_panel.desktop\")")
