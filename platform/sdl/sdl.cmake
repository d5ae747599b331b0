# The desktop program and its SDL2 platform. Only these targets see SDL.
find_package(SDL2 REQUIRED)
find_package(X11 REQUIRED)

# The window's icon, drawn from the program's own picture.
set(DIFFRACTION_ICON_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/window_icon.cc)
add_custom_command(
  OUTPUT ${DIFFRACTION_ICON_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND diffraction-snapshot --icon-source ${DIFFRACTION_ICON_SOURCE}
  DEPENDS diffraction-snapshot
  COMMENT "Drawing the window's icon")

add_library(diffraction_platform_sdl STATIC
  platform/sdl/sdl_platform.cc
  ${DIFFRACTION_ICON_SOURCE})
target_link_libraries(diffraction_platform_sdl PUBLIC diffraction_platform_common SDL2::SDL2 X11::X11)

add_executable(diffraction platform/main.cc platform/sdl/sdl_bindings.cc)
target_link_libraries(diffraction PRIVATE diffraction_core diffraction_platform_sdl)

# Installation: the program, its desktop entry, its icon (drawn from the
# program's own picture) and its manual page.
include(GNUInstallDirs)
set(DIFFRACTION_ICON ${CMAKE_CURRENT_BINARY_DIR}/diffraction-icon.png)
add_custom_command(
  OUTPUT ${DIFFRACTION_ICON}
  COMMAND diffraction-snapshot --icon ${DIFFRACTION_ICON}
  DEPENDS diffraction-snapshot
  COMMENT "Drawing the icon")
add_custom_target(diffraction_icon ALL DEPENDS ${DIFFRACTION_ICON})

install(TARGETS diffraction RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/diffraction.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DIFFRACTION_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/96x96/apps
        RENAME diffraction.png)
install(FILES data/diffraction.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The guide, in French: Markdown with its figures, and as a web page.
install(FILES docs/guide/README.md docs/complete-run.png ${guide_figures}
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/guide)
if(TARGET diffraction_guide)
  install(FILES ${DIFFRACTION_GUIDE_DIR}/index.html ${DIFFRACTION_GUIDE_DIR}/guide.css
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/guide)
endif()
