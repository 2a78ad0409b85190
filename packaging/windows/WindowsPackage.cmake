# The Windows setup, TarnSetup-<version>.exe: the four programs with the Qt libraries and
# plugins they load, the compiler's runtime libraries Qt's libraries need and the Persian fonts,
# all in one folder (Qt finds its plugins in folders beside the program), staged by
# `cmake --install` and packed by NSIS with TarnSetup.nsi.
set(tarn_windows_programs backup_agent backup_panel tarn_report tarn_ledger)
install(TARGETS ${tarn_windows_programs} RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::PrintSupport
        RUNTIME DESTINATION .)
# windows: the desktop; offscreen: tarn_report's drawing where there is no desktop session.
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin Qt6::QOffscreenIntegrationPlugin
        LIBRARY DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin LIBRARY DESTINATION styles)

# Qt's own Persian texts (the standard buttons of the designer's questions), and qt.conf, which
# tells Qt that its plugins and translations lie beside the programs.
find_file(TARN_QT_PERSIAN_TEXTS qtbase_fa.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${TARN_QT_PERSIAN_TEXTS} DESTINATION translations)
file(WRITE ${CMAKE_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
install(FILES ${CMAKE_BINARY_DIR}/qt.conf DESTINATION .)

# The Persian faces that reports naming Tahoma, B Nazanin, B Titr... fall back to where Windows
# lacks them (engine/render/FontSubstitutions.cpp), with their licence: the programs register
# every font in the fonts folder beside them.
set(tarn_noto_folder /usr/share/fonts/truetype/noto)
foreach(face NotoNaskhArabic-Regular NotoNaskhArabic-Bold NotoSansArabic-Regular NotoSansArabic-Bold)
  if(NOT EXISTS ${tarn_noto_folder}/${face}.ttf)
    message(FATAL_ERROR "${face}.ttf is missing: install fonts-noto-core")
  endif()
  install(FILES ${tarn_noto_folder}/${face}.ttf DESTINATION fonts)
endforeach()
install(FILES /usr/share/doc/fonts-noto-core/copyright DESTINATION fonts RENAME LICENSE-Noto.txt)

# Qt's libraries are built against the compiler's shared runtime (our programs link it in).
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                  OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${runtime_path}")  # the compiler answers with the bare name
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${runtime} is")
  endif()
  list(APPEND TARN_WINDOWS_RUNTIME_DLLS ${runtime_path})
endforeach()
install(FILES ${TARN_WINDOWS_RUNTIME_DLLS} DESTINATION .)
# Debian ships them with their debug information; --strip covers only what the build made.
foreach(runtime_path ${TARN_WINDOWS_RUNTIME_DLLS})
  get_filename_component(runtime ${runtime_path} NAME)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \"\${CMAKE_INSTALL_PREFIX}/${runtime}\")
  endif()")
endforeach()

find_program(TARN_MAKENSIS makensis REQUIRED)
set(stage ${CMAKE_BINARY_DIR}/setup-stage)
set(setup ${CMAKE_BINARY_DIR}/TarnSetup-${PROJECT_VERSION}.exe)
add_custom_command(
  OUTPUT ${setup}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${stage} --strip
  COMMAND ${TARN_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${stage} -DOUTFILE=${setup}
          ${CMAKE_CURRENT_LIST_DIR}/TarnSetup.nsi
  DEPENDS ${tarn_windows_programs} ${CMAKE_CURRENT_LIST_DIR}/TarnSetup.nsi
  COMMENT "Packing ${setup}"
  VERBATIM)
add_custom_target(windows_setup ALL DEPENDS ${setup})
