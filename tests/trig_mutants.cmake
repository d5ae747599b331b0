# The sine and cosine's checks against two broken copies of them, which
# they must catch, and the bound's check against a broken copy of its
# constants, which it must refuse. Included by tests/CMakeLists.txt.

# coefficient: a part of each reduction's constant pi/512 one ulp off, the
# second of the plain one and the first of the fused one (a polynomial
# coefficient one ulp off moves the results by less than the error bound
# allows for, so they stay correctly rounded);
# always_settled: the rounding test made always to pass. Each is a file of
# the sine and cosine with one edit, built in place of it with the files
# that include it; every other file is the program's own object, or the
# checks' (one for both mutants, which include neither edited file).
add_library(diffraction_trig_mutant_checks OBJECT ${PROJECT_SOURCE_DIR}/model/correct_trig_test.cc)
target_compile_definitions(diffraction_trig_mutant_checks PRIVATE DIFFRACTION_TRIG_MUTANT
                           DIFFRACTION_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(diffraction_trig_mutant_checks PRIVATE diffraction_core MPFR::MPFR
                      GTest::gtest diffraction_warnings)
foreach(mutant coefficient always_settled)
  if(mutant STREQUAL coefficient)
    set(edits model/trig_table.cc "t.p4 = to_double(rest, n)"
              "t.p4 = to_double(rest, n), t.p2 = __builtin_nextafter(t.p2, 1.0),
               t.q1 = __builtin_nextafter(t.q1, 1.0)")
    set(including)
  else()
    set(edits model/trig_kernels.h "return same<W, Fused>(h + (l - e), h + (l + e))"
              "return (void)e, same<W, Fused>(h, h)")
    set(including model/correct_trig.cc model/phase_block.cc model/phase_block_paths.cc)
  endif()
  list(POP_FRONT edits file from to)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${file})
  file(READ ${PROJECT_SOURCE_DIR}/${file} text)
  string(FIND "${text}" "${from}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "The mutant ${mutant} no longer applies to ${file}")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  # Found before the source directory, by the sources that include it.
  set(mutant_dir ${CMAKE_CURRENT_BINARY_DIR}/mutants/${mutant})
  file(WRITE ${mutant_dir}/${file} "${text}")
  set(sources ${including})
  list(TRANSFORM sources PREPEND ${PROJECT_SOURCE_DIR}/)
  if(file MATCHES "[.]cc$")
    list(APPEND sources ${mutant_dir}/${file})
  endif()
  if(NOT model/phase_block_paths.cc IN_LIST including)
    list(APPEND sources $<TARGET_OBJECTS:diffraction_trig_paths>)
  endif()
  # The core's objects but those built again here.
  set(rebuilt ${file} ${including})
  list(FILTER rebuilt INCLUDE REGEX "[.]cc$")
  list(TRANSFORM rebuilt REPLACE "^model/(.*)[.]cc$" "\\1")
  list(JOIN rebuilt "|" rebuilt)
  add_executable(diffraction_trig_mutant_${mutant} ${sources}
                 $<TARGET_OBJECTS:diffraction_trig_mutant_checks>
                 "$<FILTER:$<TARGET_OBJECTS:diffraction_core>,EXCLUDE,/model/(${rebuilt})[.]cc[.]o$>")
  add_dependencies(diffraction_trig_mutant_${mutant} diffraction_core)
  target_compile_options(diffraction_trig_mutant_${mutant} PRIVATE -Wno-psabi)
  target_include_directories(diffraction_trig_mutant_${mutant} BEFORE PRIVATE ${mutant_dir})
  target_include_directories(diffraction_trig_mutant_${mutant} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(diffraction_trig_mutant_${mutant} PRIVATE diffraction_platform_memory
                        diffraction_platform_common
                        MPFR::MPFR GTest::gtest_main diffraction_warnings)
  add_test(NAME trig_mutant.${mutant} COMMAND diffraction_trig_mutant_${mutant})
  set_tests_properties(trig_mutant.${mutant} PROPERTIES LABELS unit)
endforeach()

# The fast path's constants and error bound, derived again with MPFR and
# held against the code's; and against a copy of them with one coefficient
# of the bound one ulp off, which it must refuse.
set(bound_sources ${PROJECT_SOURCE_DIR}/model/trig_bound_check.cc
    ${PROJECT_SOURCE_DIR}/model/trig_bound_terms.cc ${PROJECT_SOURCE_DIR}/model/trig_table.cc
    ${PROJECT_SOURCE_DIR}/model/trig_fixed.cc)
set(constants_header ${PROJECT_SOURCE_DIR}/model/trig_constants.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${constants_header})
file(READ ${constants_header} text)
set(from ".w = 0x1p-79,")
string(FIND "${text}" "${from}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "The bound's mutant no longer applies to trig_constants.h")
endif()
string(REPLACE "${from}" ".w = 0x1.0000000000001p-79," text "${text}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/mutants/bound/model/trig_constants.h "${text}")
foreach(check trig_bound trig_bound_mutant)
  add_executable(${check} ${bound_sources})
  target_include_directories(${check} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${check} PRIVATE MPFR::MPFR diffraction_warnings)
  add_test(NAME ${check} COMMAND ${check})
  set_tests_properties(${check} PROPERTIES LABELS unit)
endforeach()
target_include_directories(trig_bound_mutant BEFORE PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/mutants/bound)
set_tests_properties(trig_bound_mutant PROPERTIES WILL_FAIL TRUE)
