# The explorer's page beside the program's (included by web.cmake, which
# gives web_dir, word_files and web_files): explorer.html with its ES
# modules and style, and the model its worker runs, explorer-core.js with
# explorer-core.wasm. The core is the same library as the program's, with
# the same flags; the page holds no rule of its own.

# The page's modules, preloaded by explorer.html alone; the worker's own,
# fetched by the worker.
set(explorer_modules explorer.js explorer-address.js explorer-controls.js explorer-data.js
    explorer-engine.js explorer-sources.js explorer-views.js offline.js wasm-vectors.js words.js
    ${word_files})
set(explorer_files explorer-worker.js explorer-pool.js explorer.css)
set(EXPLORER_MODULE_PRELOADS)
foreach(file ${explorer_modules})
  string(APPEND EXPLORER_MODULE_PRELOADS "<link rel=\"modulepreload\" href=\"${file}\">\n")
endforeach()
configure_file(${web_dir}/explorer.html ${CMAKE_CURRENT_BINARY_DIR}/explorer.html @ONLY)
add_custom_command(OUTPUT ${DIFFRACTION_WEB_OUTPUT}/explorer.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/explorer.html
          ${DIFFRACTION_WEB_OUTPUT}/explorer.html
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/explorer.html)
list(APPEND web_files ${DIFFRACTION_WEB_OUTPUT}/explorer.html)
# offline.js, wasm-vectors.js, words.js and the words are the program's
# page's too, copied there.
foreach(file explorer.js explorer-address.js explorer-controls.js explorer-data.js
        explorer-engine.js explorer-sources.js explorer-views.js ${explorer_files})
  add_custom_command(OUTPUT ${DIFFRACTION_WEB_OUTPUT}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/${file} ${DIFFRACTION_WEB_OUTPUT}/${file}
    DEPENDS ${web_dir}/${file})
  list(APPEND web_files ${DIFFRACTION_WEB_OUTPUT}/${file})
endforeach()

# The model for the worker: an ES module whose default export makes the
# runtime, in a worker only, its memory growing with the canvases' sizes.
add_executable(diffraction_explorer_core platform/web/explorer_bridge.cc
               platform/web/explorer_sources.cc platform/web/explorer_tables.cc)
target_compile_options(diffraction_explorer_core PRIVATE -msimd128)
target_link_libraries(diffraction_explorer_core PRIVATE diffraction_core diffraction_warnings)
set_target_properties(diffraction_explorer_core PROPERTIES
  OUTPUT_NAME explorer-core
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${DIFFRACTION_WEB_OUTPUT})
set(explorer_link_options
  -sMODULARIZE -sEXPORT_ES6 -sENVIRONMENT=worker -sEXPORT_NAME=createExplorerCore
  -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0
  "SHELL:-sEXPORTED_RUNTIME_METHODS=UTF8ToString"
  "SHELL:-sEXPORTED_FUNCTIONS=_explorer_start,_explorer_table_size,_explorer_table_value,_explorer_table_text,_explorer_settings,_explorer_step,_explorer_setting_text,_explorer_set,_explorer_set_text,_explorer_act,_explorer_note_count,_explorer_note,_explorer_point,_explorer_render,_explorer_text,_explorer_data,_explorer_plan,_explorer_planned,_explorer_runs,_explorer_amplitudes,_explorer_finish,_explorer_sum,_explorer_view,_explorer_sources_steps,_explorer_sources_value,_explorer_instrument_count,_explorer_instrument_name,_explorer_target_count,_explorer_target_name,_explorer_sources_choose,_explorer_sources_step,_explorer_sources_target,_explorer_sources_text,_malloc,_free")
target_link_options(diffraction_explorer_core PRIVATE ${explorer_link_options} -msimd128)
# The same without the vectors, for a browser that lacks them (as the
# program's index-scalar.wasm): only its .wasm goes to the page, which
# compiles the one this browser runs and gives it to explorer-core.js.
add_executable(diffraction_explorer_core_scalar platform/web/explorer_bridge.cc
               platform/web/explorer_sources.cc platform/web/explorer_tables.cc)
target_compile_options(diffraction_explorer_core_scalar PRIVATE -mno-simd128)
target_link_libraries(diffraction_explorer_core_scalar PRIVATE diffraction_core_scalar
                      diffraction_warnings)
set_target_properties(diffraction_explorer_core_scalar PROPERTIES
  OUTPUT_NAME explorer-core-scalar
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/scalar)
target_link_options(diffraction_explorer_core_scalar PRIVATE ${explorer_link_options} -mno-simd128)
add_custom_command(TARGET diffraction_explorer_core_scalar POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/scalar/explorer-core-scalar.wasm
          ${DIFFRACTION_WEB_OUTPUT}/explorer-core-scalar.wasm)
# What the service worker keeps of it.
set(explorer_built explorer-core.js explorer-core.wasm explorer-core-scalar.wasm)
