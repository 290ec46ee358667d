# `cmake --install build --prefix P`: the program into P/bin, the modules it
# loads on first use (and the HTTP helper process) into P/lib/lumox (LUMOX_INSTALL_MODULEDIR, which the
# program looks for beside its bin folder), its event sounds
# into P/share/lumox/sounds (where the installed program looks for them: the
# share folder beside its bin folder), and the desktop entry and a scalable
# icon where desktops look for them. The QML, the other icons and the fonts'
# names are compiled into the program.
include(GNUInstallDirs)
install(TARGETS lumox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
get_property(lumox_installed_modules GLOBAL PROPERTY LUMOX_MODULES)
install(TARGETS ${lumox_installed_modules} LIBRARY DESTINATION ${LUMOX_INSTALL_MODULEDIR}
        RUNTIME DESTINATION ${LUMOX_INSTALL_MODULEDIR})
file(GLOB lumox_installed_sounds CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/ui/assets/sounds/*.wav)
install(FILES ${lumox_installed_sounds} DESTINATION ${CMAKE_INSTALL_DATADIR}/lumox/sounds)
install(FILES ${PROJECT_SOURCE_DIR}/data/lumox.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/ui/assets/icons/lumox.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
