# The desktop program and its SDL2 platform. Only these targets see SDL.
find_package(SDL2 REQUIRED)
find_package(X11 REQUIRED)

add_library(diffraction_platform_sdl STATIC
  platform/sdl/sdl_platform.cc)
target_link_libraries(diffraction_platform_sdl PUBLIC diffraction_platform_common SDL2::SDL2 X11::X11)

add_executable(diffraction platform/sdl/main.cc platform/sdl/sdl_bindings.cc)
target_link_libraries(diffraction PRIVATE diffraction_core diffraction_platform_sdl)
