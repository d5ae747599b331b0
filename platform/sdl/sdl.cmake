# The desktop program and its SDL2 platform. Only these targets see SDL.
find_package(SDL2 REQUIRED)

# The translation of SDL's key events: pure, so its test needs SDL's headers
# and nothing of a window.
add_library(diffraction_sdl_keys STATIC platform/sdl/sdl_keys.cc)
target_link_libraries(diffraction_sdl_keys PUBLIC diffraction_platform_common
                      PRIVATE diffraction_warnings)
target_include_directories(diffraction_sdl_keys SYSTEM PUBLIC
  $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)

# The window's icon, drawn from the program's own picture: its colour
# numbers, which platform/sdl/window_icon.cc includes.
set(icon_table ${CMAKE_CURRENT_BINARY_DIR}/generated/window_icon_colours.inc)
add_custom_command(
  OUTPUT ${icon_table}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND diffraction-snapshot --icon-source ${icon_table}
  DEPENDS diffraction-snapshot
  COMMENT "Drawing the window's icon")
set_source_files_properties(platform/sdl/window_icon.cc PROPERTIES OBJECT_DEPENDS ${icon_table})

# The program's one id: the desktop entry's and the metainfo's name, the
# icon's, the window's class on X11 and its app id on Wayland, so that
# desktops match the running window with its launcher.
set(DIFFRACTION_APP_ID org.diffraction_simulation.diffraction)
include(GNUInstallDirs)
# The guide's page where the build's prefix puts it, and relative to the
# program's folder, where the program finds it whatever the install's prefix.
set(DIFFRACTION_GUIDE_PAGE ${CMAKE_INSTALL_FULL_DOCDIR}/guide/index.html)
file(RELATIVE_PATH DIFFRACTION_GUIDE_FROM_BINARY ${CMAKE_INSTALL_FULL_BINDIR} ${DIFFRACTION_GUIDE_PAGE})

add_library(diffraction_platform_sdl STATIC
  platform/sdl/process.cc
  platform/sdl/guide.cc
  platform/sdl/video_driver.cc
  platform/sdl/window.cc
  platform/sdl/presenter.cc
  platform/sdl/sdl_platform.cc
  platform/sdl/pace_detail.cc
  platform/sdl/sdl_events.cc
  platform/sdl/explorer_window.cc
  platform/sdl/window_icon.cc
  ${icon_table})
target_include_directories(diffraction_platform_sdl PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
# The explorer's window shows the core's explorer, its sums on threads.
find_package(Threads REQUIRED)
target_link_libraries(diffraction_platform_sdl PUBLIC diffraction_core diffraction_platform_common
                      diffraction_sdl_keys SDL2::SDL2 Threads::Threads PRIVATE diffraction_warnings)
target_compile_definitions(diffraction_platform_sdl PRIVATE DIFFRACTION_APP_ID="${DIFFRACTION_APP_ID}"
                           DIFFRACTION_GUIDE_PAGE="${DIFFRACTION_GUIDE_PAGE}"
                           DIFFRACTION_GUIDE_FROM_BINARY="${DIFFRACTION_GUIDE_FROM_BINARY}")

# X11 specifics (error handlers, the window manager's frame, direct
# rendering, the connection watch) where the X library is installed.
find_package(X11)
if(X11_FOUND)
  target_sources(diffraction_platform_sdl PRIVATE platform/sdl/x11_support.cc)
  target_link_libraries(diffraction_platform_sdl PRIVATE X11::X11)
else()
  target_sources(diffraction_platform_sdl PRIVATE platform/sdl/x11_absent.cc)
endif()

# Where the compositor has no input seat, SDL 2.26 crashes on Wayland: the
# platform asks the compositor itself first, with the Wayland client library.
find_package(PkgConfig)
if(PkgConfig_FOUND)
  pkg_check_modules(WAYLAND_CLIENT IMPORTED_TARGET wayland-client)
endif()
if(WAYLAND_CLIENT_FOUND)
  target_sources(diffraction_platform_sdl PRIVATE platform/sdl/wayland_support.cc
                 platform/sdl/wayland_work_area.cc)
  # The compositor's watch runs on a thread of its own.
  find_package(Threads REQUIRED)
  target_link_libraries(diffraction_platform_sdl PRIVATE PkgConfig::WAYLAND_CLIENT Threads::Threads)
  target_compile_definitions(diffraction_platform_sdl PRIVATE DIFFRACTION_WAYLAND_CLIENT=1)
else()
  target_sources(diffraction_platform_sdl PRIVATE platform/sdl/wayland_absent.cc)
endif()

# The pattern's notes as samples (--son): pure, so that its test hears them
# without a device.
add_library(diffraction_sound_synth STATIC platform/sdl/sound_synth.cc)
target_link_libraries(diffraction_sound_synth PUBLIC diffraction_core PRIVATE diffraction_warnings)

add_executable(diffraction platform/sdl/main.cc platform/sdl/sdl_bindings.cc
               platform/sdl/desktop_sound.cc)
target_link_libraries(diffraction PRIVATE diffraction_core diffraction_platform_sdl
                      diffraction_sound_synth diffraction_warnings)
target_compile_definitions(diffraction PRIVATE DIFFRACTION_VERSION="${PROJECT_VERSION}")

# Installation: the program, its desktop entry and AppStream metainfo, its
# icons in the sizes desktops ask for (drawn from the program's own picture,
# the small ones drawn for their size, and in vectors) and its manual pages,
# English and French. The guide installs itself (docs/guide/guide.cmake).
set(icon_files)
foreach(size 16 22 24 32 48 64 96 128 256)
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/${DIFFRACTION_APP_ID}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}
    COMMAND diffraction-snapshot --icon ${icon} ${size}
    DEPENDS diffraction-snapshot
    COMMENT "Drawing the ${size} x ${size} icon")
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/scalable/${DIFFRACTION_APP_ID}.svg)
add_custom_command(
  OUTPUT ${icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/scalable
  COMMAND diffraction-snapshot --icon-svg ${icon}
  DEPENDS diffraction-snapshot
  COMMENT "Drawing the scalable icon")
list(APPEND icon_files ${icon})
install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
add_custom_target(diffraction_icon ALL DEPENDS ${icon_files})

# The entry's action « Guide de l'enseignant » is diffraction --guide, which
# finds the installed guide beside itself.
install(TARGETS diffraction diffraction-profil RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${DIFFRACTION_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${DIFFRACTION_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/diffraction.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/diffraction.fr.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1 RENAME diffraction.1)
install(FILES data/diffraction-profil.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/diffraction-profil.fr.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1
        RENAME diffraction-profil.1)
