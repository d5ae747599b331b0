# The browser version, built with Emscripten (emcmake cmake): index.html,
# index.js and index.wasm in DIFFRACTION_WEB_OUTPUT, a static page that any
# web server can serve. The same core and shared platform code as the
# desktop program, with the same flags.
set(DIFFRACTION_WEB_OUTPUT ${CMAKE_BINARY_DIR}/site CACHE PATH
    "Folder of the built page")

# The guide beside the page.
if(NOT TARGET diffraction_guide)
  message(FATAL_ERROR "The web version serves the guide: install cmark-gfm (apt-get install cmark-gfm).")
endif()
add_custom_command(TARGET diffraction_guide POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${DIFFRACTION_WEB_OUTPUT}/guide
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${DIFFRACTION_GUIDE_DIR} ${DIFFRACTION_WEB_OUTPUT}/guide)

# Two builds of the program: index.wasm with WebAssembly's 128-bit vectors
# (SIMD128, every current browser), and index-scalar.wasm without, for the
# browsers that refuse it; the page loads the one the browser validates.
# Both come from the same sources and flags and give the same bits; their
# runtime scripts are the same, so index.js serves either.
get_target_property(core_sources diffraction_core SOURCES)
get_target_property(common_sources diffraction_platform_common SOURCES)
target_compile_options(diffraction_core PRIVATE -msimd128)
target_compile_options(diffraction_platform_common PRIVATE -msimd128)
add_library(diffraction_core_scalar STATIC ${core_sources})
add_library(diffraction_platform_common_scalar STATIC ${common_sources})
foreach(library diffraction_core_scalar diffraction_platform_common_scalar)
  target_include_directories(${library} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${library} PUBLIC diffraction_words)
  target_compile_options(${library} PRIVATE -mno-simd128)
  target_link_libraries(${library} PRIVATE diffraction_warnings)
endforeach()
target_link_libraries(diffraction_core_scalar PUBLIC diffraction_platform_common_scalar)
add_dependencies(diffraction_platform_common_scalar diffraction_platform_common)  # the font

set(web_dir ${CMAKE_CURRENT_SOURCE_DIR}/platform/web)
set(web_sources platform/web/main.cc platform/web/web_platform.cc platform/web/view_bridge.cc
                platform/web/sound_bridge.cc)
# Asyncify lets the program's loop stay as it is: a poll or the final wait
# sleeps in the browser's event loop through these imports.
set(web_link_options
  -sASYNCIFY
  "SHELL:-sASYNCIFY_IMPORTS=web_next_frame,web_wait_key_press"
  -sEXIT_RUNTIME=1
  -sENVIRONMENT=web
  -sMINIFY_HTML=0
  "SHELL:-sEXPORTED_FUNCTIONS=_main,_diffraction_key_down,_diffraction_key_up,_diffraction_tap,_diffraction_cancel_tap,_diffraction_fit,_diffraction_picture,_diffraction_point,_diffraction_view_name,_diffraction_view_show,_diffraction_view_choose,_diffraction_view_state,_diffraction_view_text,_diffraction_data,_diffraction_sound_pattern,_diffraction_sound_column,_diffraction_sound_live"
  "SHELL:--pre-js ${web_dir}/bridge.js")
add_executable(diffraction_web ${web_sources})
target_compile_options(diffraction_web PRIVATE -msimd128)
target_link_libraries(diffraction_web PRIVATE diffraction_core diffraction_warnings)
set_target_properties(diffraction_web PROPERTIES
  OUTPUT_NAME index
  SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${DIFFRACTION_WEB_OUTPUT}
  LINK_DEPENDS "${web_dir}/bridge.js;${CMAKE_CURRENT_BINARY_DIR}/shell.html")
target_link_options(diffraction_web PRIVATE ${web_link_options}
  "SHELL:--shell-file ${CMAKE_CURRENT_BINARY_DIR}/shell.html")
# The scalar build beside it: only its .wasm goes to the page.
add_executable(diffraction_web_scalar ${web_sources})
target_compile_options(diffraction_web_scalar PRIVATE -mno-simd128)
target_link_libraries(diffraction_web_scalar PRIVATE diffraction_core_scalar diffraction_warnings)
set_target_properties(diffraction_web_scalar PROPERTIES
  OUTPUT_NAME index-scalar
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/scalar
  LINK_DEPENDS "${web_dir}/bridge.js")
target_link_options(diffraction_web_scalar PRIVATE ${web_link_options} -mno-simd128)
add_custom_command(TARGET diffraction_web_scalar POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/scalar/index-scalar.wasm
          ${DIFFRACTION_WEB_OUTPUT}/index-scalar.wasm)

# The page's plain data file from each build, on standard output under
# node: what the tests compare with the desktop tool's.
foreach(variant simd scalar)
  set(suffix)
  set(flag -msimd128)
  if(variant STREQUAL scalar)
    set(suffix _scalar)
    set(flag -mno-simd128)
  endif()
  add_executable(diffraction_plain_data_${variant} platform/web/plain_data.cc)
  target_compile_options(diffraction_plain_data_${variant} PRIVATE ${flag})
  target_link_libraries(diffraction_plain_data_${variant} PRIVATE diffraction_core${suffix}
                        diffraction_warnings)
  target_link_options(diffraction_plain_data_${variant} PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1
                      ${flag})
  set_target_properties(diffraction_plain_data_${variant} PROPERTIES
    OUTPUT_NAME plain-data-${variant} SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
endforeach()

# The page's other files: its scripts and style (no inline ones, for a strict
# Content-Security-Policy), the manifest, the service worker (its cache named
# after its files' contents), and the icons drawn by the native snapshot tool.
# The scripts are ES modules from page.js, and one classic script for a page
# opened as a file; the words are one module a language, words-<lang>.js,
# which the written words.js gathers.
set(page_modules page.js program.js screen.js device-pixels.js chain-view.js downloads.js keys.js
    hid-usages.js full-screen.js taps.js run-end.js problem.js offline.js
    fitted-picture.js in-sight.js focus-keys.js sound.js
    sound-play.js slit-view.js view-picture.js wasm-vectors.js)
file(GLOB word_files CONFIGURE_DEPENDS RELATIVE ${web_dir} ${web_dir}/words-*.js)
# The shell fetches every module at once, not import after import.
set(PAGE_MODULE_PRELOADS)
foreach(file ${page_modules} words.js ${word_files})
  string(APPEND PAGE_MODULE_PRELOADS "<link rel=\"modulepreload\" href=\"${file}\">\n")
endforeach()
configure_file(${web_dir}/shell.html ${CMAKE_CURRENT_BINARY_DIR}/shell.html @ONLY)
set(WORDS_IMPORTS)
set(WORDS_LANGUAGES)
foreach(file ${word_files})
  string(REGEX REPLACE "^words-(.*)[.]js$" "\\1" language ${file})
  string(MAKE_C_IDENTIFIER ${language} name)
  string(APPEND WORDS_IMPORTS "import {words as words_${name}} from './${file}';\n")
  string(APPEND WORDS_LANGUAGES "'${language}': words_${name}, ")
endforeach()
configure_file(${web_dir}/words.js.in ${CMAKE_CURRENT_BINARY_DIR}/words.js @ONLY)
set(web_files)
foreach(file ${page_modules} opened-as-file.js ${word_files} style.css noscript.css manifest.webmanifest)
  add_custom_command(OUTPUT ${DIFFRACTION_WEB_OUTPUT}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/${file} ${DIFFRACTION_WEB_OUTPUT}/${file}
    DEPENDS ${web_dir}/${file})
  list(APPEND web_files ${DIFFRACTION_WEB_OUTPUT}/${file})
endforeach()
add_custom_command(OUTPUT ${DIFFRACTION_WEB_OUTPUT}/words.js
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/words.js ${DIFFRACTION_WEB_OUTPUT}/words.js
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/words.js)
list(APPEND web_files ${DIFFRACTION_WEB_OUTPUT}/words.js)
foreach(size 192 512)
  add_custom_command(OUTPUT ${DIFFRACTION_WEB_OUTPUT}/icon-${size}.png
    COMMAND ${DIFFRACTION_HOST_BUILD}/diffraction-snapshot --icon
            ${DIFFRACTION_WEB_OUTPUT}/icon-${size}.png ${size}
    DEPENDS ${DIFFRACTION_HOST_BUILD}/diffraction-snapshot)
  list(APPEND web_files ${DIFFRACTION_WEB_OUTPUT}/icon-${size}.png)
endforeach()
include(${web_dir}/explorer.cmake)
# The service worker keeps every file above, the program's and the guide's,
# each once (a folder's address is its index.html).
set(cached index.html index.js index.wasm index-scalar.wasm ${explorer_built})
foreach(file ${web_files})
  get_filename_component(name ${file} NAME)
  list(APPEND cached ${name})
endforeach()
list(APPEND cached guide/guide.css guide/trace_profil.py guide/complete-run.png)
foreach(name ${DIFFRACTION_GUIDE_PAGES})
  list(APPEND cached guide/${name})
endforeach()
foreach(figure ${DIFFRACTION_GUIDE_FIGURES})
  get_filename_component(name ${figure} NAME)
  list(APPEND cached guide/${name})
endforeach()
add_custom_target(diffraction_web_files ALL DEPENDS ${web_files})
# Once everything else is in place: the service worker, named after it all.
list(JOIN cached "|" cached_files)
add_custom_target(diffraction_web_worker ALL
  COMMAND ${CMAKE_COMMAND} -DOUTPUT_DIR=${DIFFRACTION_WEB_OUTPUT} -DTEMPLATE=${web_dir}/sw.js
          -DFILES=${cached_files} -P ${web_dir}/make_sw.cmake
  DEPENDS ${web_dir}/sw.js ${web_dir}/make_sw.cmake
  COMMENT "Writing the service worker"
  VERBATIM)
add_dependencies(diffraction_web_worker diffraction_web diffraction_web_scalar diffraction_web_files
                 diffraction_explorer_core diffraction_explorer_core_scalar diffraction_guide)
