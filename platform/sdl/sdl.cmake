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

# Where the compositor has no input seat, SDL 2.26 crashes on Wayland: the
# platform asks the compositor itself first, with the Wayland client library.
find_package(PkgConfig)
if(PkgConfig_FOUND)
  pkg_check_modules(WAYLAND_CLIENT IMPORTED_TARGET wayland-client)
endif()
if(WAYLAND_CLIENT_FOUND)
  target_link_libraries(diffraction_platform_sdl PRIVATE PkgConfig::WAYLAND_CLIENT)
  target_compile_definitions(diffraction_platform_sdl PRIVATE DIFFRACTION_WAYLAND_CLIENT=1)
endif()

add_executable(diffraction platform/sdl/main.cc platform/sdl/sdl_bindings.cc)
target_link_libraries(diffraction PRIVATE diffraction_core diffraction_platform_sdl)
target_compile_definitions(diffraction PRIVATE DIFFRACTION_VERSION="${PROJECT_VERSION}")

# Installation: the program, its desktop entry and AppStream metainfo, its
# icons in the sizes desktops ask for (drawn from the program's own picture)
# and its manual page.
include(GNUInstallDirs)
set(DIFFRACTION_APP_ID org.diffraction_simulation.Diffraction)
set(icon_files)
foreach(size 48 64 96 128 256)
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/diffraction.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}
    COMMAND diffraction-snapshot --icon ${icon} ${size}
    DEPENDS diffraction-snapshot
    COMMENT "Drawing the ${size} x ${size} icon")
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(diffraction_icon ALL DEPENDS ${icon_files})

install(TARGETS diffraction RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${DIFFRACTION_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${DIFFRACTION_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/diffraction.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The guide, in French: Markdown with its figures, and as a web page.
install(FILES docs/guide/README.md docs/complete-run.png ${guide_figures}
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/guide)
if(TARGET diffraction_guide)
  install(FILES ${DIFFRACTION_GUIDE_DIR}/index.html ${DIFFRACTION_GUIDE_DIR}/guide.css
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/guide)
endif()

