# The browser version, built with Emscripten (emcmake cmake): index.html,
# index.js and index.wasm in DIFFRACTION_WEB_OUTPUT, a static page that any
# web server can serve. The same core and shared platform code as the
# desktop program, with the same flags.
set(DIFFRACTION_WEB_OUTPUT ${CMAKE_BINARY_DIR}/site CACHE PATH
    "Folder of the built page")

# The guide beside the page.
if(NOT TARGET diffraction_guide)
  message(FATAL_ERROR "The web version serves the guide: install cmark (apt-get install cmark).")
endif()
add_custom_command(TARGET diffraction_guide POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${DIFFRACTION_GUIDE_DIR} ${DIFFRACTION_WEB_OUTPUT}/guide)

add_executable(diffraction_web platform/main.cc platform/web/web_platform.cc)
target_link_libraries(diffraction_web PRIVATE diffraction_core diffraction_platform_common)
set(web_dir ${CMAKE_CURRENT_SOURCE_DIR}/platform/web)
set_target_properties(diffraction_web PROPERTIES
  OUTPUT_NAME index
  SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${DIFFRACTION_WEB_OUTPUT}
  LINK_DEPENDS "${web_dir}/keyboard.js;${web_dir}/shell.html")
# Asyncify lets the program's loop stay as it is: a poll or the final wait
# sleeps in the browser's event loop through these imports.
target_link_options(diffraction_web PRIVATE
  -sASYNCIFY
  "SHELL:-sASYNCIFY_IMPORTS=web_next_frame,web_wait_key_press"
  -sEXIT_RUNTIME=1
  -sENVIRONMENT=web
  -sMINIFY_HTML=0
  "SHELL:-sEXPORTED_FUNCTIONS=_main,_diffraction_key_down"
  "SHELL:--pre-js ${web_dir}/keyboard.js"
  "SHELL:--shell-file ${web_dir}/shell.html")
