# The teacher's guide: the Markdown with its figures, and, where cmark is
# there to write it (cmark-gfm, for its tables), web pages (DIFFRACTION_GUIDE_DIR) that the desktop
# installs and the web version serves. DIFFRACTION_GUIDE_PAGES lists them.
find_program(CMARK_GFM cmark-gfm)
# Off, the answers and the lesson plan are not written: a site for the
# students alone, the teacher keeping them in the installed documentation.
option(DIFFRACTION_GUIDE_ENSEIGNANT "The guide's pages for the teacher: the answers, the lesson plan" ON)
set(DIFFRACTION_GUIDE_DIR ${CMAKE_BINARY_DIR}/guide)
set(guide_source ${CMAKE_CURRENT_LIST_DIR})
file(GLOB DIFFRACTION_GUIDE_FIGURES CONFIGURE_DEPENDS ${guide_source}/*.png)
set(guide_sources README.md fiche.md experience.md son.md pourquoi-1-22.md rayleigh.md
    explorateur.md corrige.md seance.md rayleigh-corrige.md explorateur-corrige.md)
set(DIFFRACTION_GUIDE_PAGES index.html fiche.html experience.html son.html
    pourquoi-1-22.html rayleigh.html explorateur.html)
set(guide_choices "")
if(DIFFRACTION_GUIDE_ENSEIGNANT)
  list(APPEND DIFFRACTION_GUIDE_PAGES corrige.html seance.html rayleigh-corrige.html
       explorateur-corrige.html)
else()
  list(APPEND guide_choices eleves)
endif()
if(CMARK_GFM)
  # Served beside the web page, the guide links back to it.
  if(EMSCRIPTEN)
    list(APPEND guide_choices web)
  endif()
  list(TRANSFORM DIFFRACTION_GUIDE_PAGES PREPEND ${DIFFRACTION_GUIDE_DIR}/ OUTPUT_VARIABLE guide_pages)
  list(TRANSFORM guide_sources PREPEND ${guide_source}/ OUTPUT_VARIABLE guide_markdown)
  add_custom_command(
    OUTPUT ${guide_pages}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/make_guide.sh ${CMARK_GFM} ${PROJECT_SOURCE_DIR}
            ${DIFFRACTION_GUIDE_DIR} ${guide_choices}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_guide.sh ${guide_markdown} ${guide_source}/trace_profil.py
            ${guide_source}/guide.css ${PROJECT_SOURCE_DIR}/docs/complete-run.png
            ${DIFFRACTION_GUIDE_FIGURES}
    COMMENT "Writing the guide's web page")
  add_custom_target(diffraction_guide ALL DEPENDS ${guide_pages})
endif()

if(NOT EMSCRIPTEN)
  include(GNUInstallDirs)
  list(TRANSFORM guide_sources PREPEND ${guide_source}/ OUTPUT_VARIABLE guide_markdown)
  install(FILES ${guide_markdown} ${guide_source}/trace_profil.py
                ${PROJECT_SOURCE_DIR}/docs/complete-run.png ${DIFFRACTION_GUIDE_FIGURES}
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/guide)
  if(TARGET diffraction_guide)
    install(FILES ${guide_pages} ${DIFFRACTION_GUIDE_DIR}/guide.css
            DESTINATION ${CMAKE_INSTALL_DOCDIR}/guide)
  endif()
endif()
