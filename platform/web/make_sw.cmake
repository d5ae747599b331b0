# Writes the service worker: its list of files with the SHA-256 of each, and
# its cache's name made of them, so that the same files give the same sw.js
# (and no new download for visitors) and any change gives a new one; and,
# since a service worker is a classic script, which imports no module, the
# page's test of WebAssembly's vectors (wasm-vectors.js) as a plain line.
#
#   cmake -DOUTPUT_DIR=... -DTEMPLATE=sw.js -DFILES="a|b|..." -P make_sw.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(digests "")
set(entries "")
foreach(file ${FILES})
  file(SHA256 ${OUTPUT_DIR}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND entries "\"${file}\": \"${digest}\"")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 DIFFRACTION_WEB_VERSION)
list(JOIN entries ",\n  " DIFFRACTION_WEB_FILES)
set(DIFFRACTION_WEB_FILES "{\n  ${DIFFRACTION_WEB_FILES}\n}")
file(READ ${OUTPUT_DIR}/wasm-vectors.js vectors_module)
string(FIND "${vectors_module}" "export const " start)
string(SUBSTRING "${vectors_module}" ${start} -1 DIFFRACTION_WASM_VECTORS)
string(REPLACE "export const " "const " DIFFRACTION_WASM_VECTORS "${DIFFRACTION_WASM_VECTORS}")
string(STRIP "${DIFFRACTION_WASM_VECTORS}" DIFFRACTION_WASM_VECTORS)
configure_file(${TEMPLATE} ${OUTPUT_DIR}/sw.js @ONLY)
