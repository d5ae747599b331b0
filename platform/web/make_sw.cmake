# Writes the service worker: its list of files, and its cache's name made of
# the files' contents, so that the same files give the same sw.js (and no
# new download for visitors) and any change gives a new one.
#
#   cmake -DOUTPUT_DIR=... -DTEMPLATE=sw.js -DFILES="a|b|..." -P make_sw.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(digests "")
foreach(file ${FILES})
  set(path ${OUTPUT_DIR}/${file})
  if(file MATCHES "/$" OR file STREQUAL "./")
    set(path ${OUTPUT_DIR}/${file}index.html)
  endif()
  file(SHA256 ${path} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 DIFFRACTION_WEB_VERSION)
set(quoted ${FILES})
list(TRANSFORM quoted PREPEND "'")
list(TRANSFORM quoted APPEND "'")
list(JOIN quoted ", " DIFFRACTION_WEB_FILES)
configure_file(${TEMPLATE} ${OUTPUT_DIR}/sw.js @ONLY)
