# Removes what the install (tools/install.cmake) recorded in
# PREFIX/share/diffraction/install_manifest.txt: its files, then the folders
# it made, when they are left empty; a folder that was there before the
# install stays, and so does PREFIX. An install that left its list only in
# the build tree (MANIFEST, from `cmake --install`) is removed from that
# list, with only the program's own documentation folders. In the system's
# own prefixes (/usr, /usr/local), whose folders belong to everyone, only
# the program's own folders go.
#
#   cmake -DPREFIX=/usr/local [-DMANIFEST=build/install_manifest.txt] -P tools/uninstall.cmake
get_filename_component(PREFIX "${PREFIX}" ABSOLUTE)
set(record "${PREFIX}/share/diffraction/install_manifest.txt")
if(EXISTS "${record}")
  file(STRINGS "${record}" lines)
  list(APPEND lines "${record}")
elseif(DEFINED MANIFEST AND EXISTS "${MANIFEST}")
  file(STRINGS "${MANIFEST}" lines)
else()
  message(FATAL_ERROR "Rien à désinstaller dans ${PREFIX} : aucune installation n'y est "
                      "enregistrée (${record} n'existe pas).")
endif()

set(files)
set(folders)
foreach(line IN LISTS lines)
  string(FIND "${line}" "${PREFIX}/" inside)
  if(NOT inside EQUAL 0)
    continue()  # another prefix's
  endif()
  if(line MATCHES "^(.*)/$")
    list(APPEND folders "${CMAKE_MATCH_1}")
  else()
    list(APPEND files "${line}")
  endif()
endforeach()
if(NOT EXISTS "${record}")
  foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    if(folder MATCHES "/share/doc/diffraction(/|$)")
      list(APPEND folders "${folder}")
    endif()
  endforeach()
endif()

foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Suppression de ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()

# Deepest first; a folder goes only when empty, so nothing of others is touched.
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
  if(PREFIX STREQUAL "/usr" OR PREFIX STREQUAL "/usr/local")
    if(NOT folder MATCHES "/share/(doc/)?diffraction(/|$)")
      continue()
    endif()
  endif()
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(GLOB left "${folder}/*" "${folder}/.*")
    if(NOT left)
      message(STATUS "Suppression du dossier ${folder}")
      file(REMOVE_RECURSE "${folder}")  # empty: REMOVE leaves folders
    endif()
  endif()
endforeach()
