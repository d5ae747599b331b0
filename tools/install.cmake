# Installs the build BUILD into PREFIX with `cmake --install`, and keeps in
# PREFIX what make uninstall needs once the build tree is gone (make clean):
# the files installed, one a line, then the folders the install made, each
# ending in "/". A folder that was there before, even empty, is not listed,
# and stays at the uninstall.
#
#   cmake -DBUILD=build -DPREFIX=/usr/local -P tools/install.cmake
get_filename_component(PREFIX "${PREFIX}" ABSOLUTE)
set(record "${PREFIX}/share/diffraction/install_manifest.txt")

# Which folders the install makes: those of a trial install into a staging
# folder that are missing from the real one.
if(DEFINED ENV{TMPDIR})
  set(stage "$ENV{TMPDIR}")
else()
  set(stage /tmp)
endif()
string(RANDOM LENGTH 12 name)
set(stage "${stage}/diffraction-install-${name}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage}
                        ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE failed OUTPUT_QUIET)
# The record's own folder, too.
set(made)
foreach(folder "${PREFIX}/share" "${PREFIX}/share/diffraction")
  if(NOT EXISTS "${folder}")
    list(APPEND made "${folder}/")
  endif()
endforeach()
if(NOT failed)
  file(GLOB_RECURSE staged LIST_DIRECTORIES true "${stage}${PREFIX}/*")
  string(LENGTH "${stage}" length)
  foreach(path IN LISTS staged)
    string(SUBSTRING "${path}" ${length} -1 folder)
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}" AND NOT EXISTS "${folder}")
      list(APPEND made "${folder}/")
    endif()
  endforeach()
endif()
file(REMOVE_RECURSE "${stage}")

# The folders an earlier install made are still the program's.
set(earlier)
if(EXISTS "${record}")
  file(STRINGS "${record}" earlier)
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "L'installation dans ${PREFIX} a échoué.")
endif()
file(STRINGS "${BUILD}/install_manifest.txt" files)
list(APPEND files ${earlier} ${made})
list(REMOVE_DUPLICATES files)
list(JOIN files "\n" text)
file(WRITE "${record}" "${text}\n")
message(STATUS "Liste de ce qui est installé, pour make uninstall : ${record}")
