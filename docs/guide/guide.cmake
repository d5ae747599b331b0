# The teacher's guide: the Markdown with its figures, and, where cmark is
# there to write it (cmark-gfm, for its tables), web pages (DIFFRACTION_GUIDE_DIR) that the desktop
# installs and the web version serves.
find_program(CMARK_GFM cmark-gfm)
set(DIFFRACTION_GUIDE_DIR ${CMAKE_BINARY_DIR}/guide)
set(guide_source ${CMAKE_CURRENT_LIST_DIR})
file(GLOB DIFFRACTION_GUIDE_FIGURES CONFIGURE_DEPENDS ${guide_source}/*.png)
# Why 1,22 (the slit beside the disc), the activity on Rayleigh's criterion
# and its answers for the teacher.
set(optics_pages ${guide_source}/pourquoi-1-22.md ${guide_source}/rayleigh.md
    ${guide_source}/rayleigh-corrige.md)
set(optics_pages_html ${DIFFRACTION_GUIDE_DIR}/pourquoi-1-22.html ${DIFFRACTION_GUIDE_DIR}/rayleigh.html
    ${DIFFRACTION_GUIDE_DIR}/rayleigh-corrige.html)
if(CMARK_GFM)
  # Served beside the web page, the guide links back to it.
  set(guide_site "")
  if(EMSCRIPTEN)
    set(guide_site web)
  endif()
  add_custom_command(
    OUTPUT ${DIFFRACTION_GUIDE_DIR}/index.html ${DIFFRACTION_GUIDE_DIR}/fiche.html
           ${DIFFRACTION_GUIDE_DIR}/corrige.html ${optics_pages_html}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/make_guide.sh ${CMARK_GFM} ${PROJECT_SOURCE_DIR}
            ${DIFFRACTION_GUIDE_DIR} ${guide_site}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_guide.sh ${guide_source}/README.md
            ${guide_source}/fiche.md ${guide_source}/corrige.md ${optics_pages}
            ${guide_source}/trace_profil.py
            ${guide_source}/guide.css ${PROJECT_SOURCE_DIR}/docs/complete-run.png
            ${DIFFRACTION_GUIDE_FIGURES}
    COMMENT "Writing the guide's web page")
  add_custom_target(diffraction_guide ALL DEPENDS ${DIFFRACTION_GUIDE_DIR}/index.html)
endif()

if(NOT EMSCRIPTEN)
  include(GNUInstallDirs)
  install(FILES ${guide_source}/README.md ${guide_source}/fiche.md ${guide_source}/corrige.md
                ${optics_pages}
                ${guide_source}/trace_profil.py ${PROJECT_SOURCE_DIR}/docs/complete-run.png
                ${DIFFRACTION_GUIDE_FIGURES}
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/guide)
  if(TARGET diffraction_guide)
    install(FILES ${DIFFRACTION_GUIDE_DIR}/index.html ${DIFFRACTION_GUIDE_DIR}/fiche.html
                  ${DIFFRACTION_GUIDE_DIR}/corrige.html ${optics_pages_html}
                  ${DIFFRACTION_GUIDE_DIR}/guide.css
            DESTINATION ${CMAKE_INSTALL_DOCDIR}/guide)
  endif()
endif()
