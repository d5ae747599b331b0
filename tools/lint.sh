#!/usr/bin/env bash
# The checks that no compiler makes, run by make test: every C++ file in the
# format of .clang-format, clang-tidy's checks (.clang-tidy) on the
# program's sources, and shellcheck on every shell script. Each check lists
# all it finds; the script fails when any of them found something.
#
#   lint.sh [format|tidy|shell]...   (all three by default)
#
# clang-tidy reads the compile commands of the tooling preset's build
# (build/tooling), which this script configures; nothing is compiled.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
checks=("$@")
[[ ${#checks[@]} -gt 0 ]] || checks=(format tidy shell)
failed=()

check_format() {
  local files
  mapfile -t files < <(git ls-files '*.cc' '*.h')
  echo "clang-format: ${#files[@]} files"
  clang-format --dry-run --Werror "${files[@]}"
}

# The program's sources, as the tooling build compiles them: not the tests,
# nor the sources written by the build (the window's icon includes its
# table, which only a full build draws).
check_tidy() {
  cmake --preset tooling >/dev/null
  local files
  mapfile -t files < <(git ls-files 'model/*.cc' 'display/*.cc' 'platform/*.cc' 'tools/*.cc' |
    grep -v -e '_test\.cc$' -e '^platform/sdl/window_icon\.cc$' |
    grep -Fx -f <(sed -n 's|^ *"file": "'"$PWD"'/\(.*\)",\{0,1\}$|\1|p' build/tooling/compile_commands.json))
  # Each source as the program builds it: the tests' mutants compile some of
  # the same files against a broken header, and the test program with g++'s
  # precompiled header, either of which clang-tidy could pick.
  mkdir -p build/tooling/tidy
  python3 -c 'import json, sys
entries = json.load(open(sys.argv[1]))
json.dump([e for e in entries if "/mutants/" not in e["command"] and "cmake_pch" not in e["command"]],
          open(sys.argv[2], "w"))' \
    build/tooling/compile_commands.json build/tooling/tidy/compile_commands.json
  echo "clang-tidy: ${#files[@]} files"
  printf '%s\n' "${files[@]}" | xargs -r -P "$jobs" -n 4 clang-tidy -p build/tooling/tidy --quiet 2>/dev/null
}

# Every tracked file that is a shell script: by its extension or its first line.
check_shell() {
  local file scripts=()
  while IFS= read -r file; do
    if [[ $file == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*[/ ](ba)?sh\b'; then
      scripts+=("$file")
    fi
  done < <(git ls-files)
  echo "shellcheck: ${scripts[*]}"
  shellcheck "${scripts[@]}"
}

for check in "${checks[@]}"; do
  case $check in
    format|tidy|shell) ;;
    *) echo "usage: $0 [format|tidy|shell]..." >&2; exit 2 ;;
  esac
  echo "== $check"
  "check_$check" || failed+=("$check")
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "lint: findings in: ${failed[*]}" >&2
  exit 1
fi
echo "lint: clean"
