#!/usr/bin/env bash
# Builds the browser version with Emscripten: OUT_DIR/index.html, index.js and
# index.wasm, a static page that any web server can serve.
#
#   build.sh SOURCE_DIR FONT_SOURCE OUT_DIR
#
# FONT_SOURCE is the glyph table that the native build converts from Unifont.
set -euo pipefail
source_dir=$1
font=$2
out=$3
mkdir -p "$out"
# Debian's Emscripten finds its node modules there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

sources=(
  model/arithmetic.cc model/optical_setup.cc
  display/plot.cc display/scan.cc
  platform/framebuffer.cc platform/fatal_report.cc platform/keys.cc
  platform/utf8.cc
  platform/web/web_platform.cc platform/main.cc
)
emcc -std=c++20 -O2 -ffp-contract=off -Wall -Wextra -Wpedantic -Werror \
  -I "$source_dir" "${sources[@]/#/$source_dir/}" "$font" \
  -sASYNCIFY -sASYNCIFY_IMPORTS='["web_next_frame","web_wait_key_press"]' \
  -sEXIT_RUNTIME=1 -sENVIRONMENT=web -sMINIFY_HTML=0 -sEXPORTED_FUNCTIONS='["_main","_diffraction_key_down"]' \
  --pre-js "$source_dir/platform/web/keyboard.js" \
  --shell-file "$source_dir/platform/web/shell.html" \
  -o "$out/index.html"
