#!/usr/bin/env bash
# The guide's web pages (tools/make_guide.sh): every link between them leads
# to a page that is there; the answers and the lesson plan are reached from
# the guide, never from the students' page or the worksheet; written for the
# students alone ("eleves"), they are not there and nothing links to them.
#
#   guide_pages_test.sh SOURCE_DIR
set -u
source_dir=$1
cmark=$(command -v cmark-gfm) || { echo "cmark-gfm is missing: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL (guide pages): $*" >&2; exit 1; }
teacher='href="[^"]*\(corrige\|seance\)\.html"'

# links DIR: each page's relative links, as "page target".
links() {
  for page in "$1"/*.html; do
    grep -o 'href="[^"#:]*"' "$page" | sed 's/^href="//; s/"$//' |
      while read -r target; do echo "$(basename "$page") $target"; done
  done
}
# every_link_leads DIR: no link to a source, none to a page that is not there.
every_link_leads() {
  while read -r page target; do
    [[ $target == *.md ]] && fail "$page links to the source $target"
    [[ -e $1/$target ]] || fail "$page links to $target, which is not written"
  done < <(links "$1")
}

bash "$source_dir/tools/make_guide.sh" "$cmark" "$source_dir" "$work/all" ||
  fail "make_guide.sh"
for page in index fiche experience son pourquoi-1-22 rayleigh explorateur corrige seance rayleigh-corrige \
            explorateur-corrige; do
  [[ -s $work/all/$page.html ]] || fail "no $page.html"
done
every_link_leads "$work/all"
for target in corrige seance rayleigh-corrige explorateur-corrige; do
  grep -q "href=\"$target.html\"" "$work/all/index.html" || fail "the guide does not link to $target.html"
done
for worksheet in fiche rayleigh explorateur; do
  ! grep -q "$teacher" "$work/all/$worksheet.html" || fail "$worksheet.html links to a teacher's page"
done
! grep -q "$teacher" "$source_dir/platform/web/shell.html" ||
  fail "the students' page links to a teacher's page"

bash "$source_dir/tools/make_guide.sh" "$cmark" "$source_dir" "$work/eleves" eleves ||
  fail "make_guide.sh eleves"
for page in corrige seance rayleigh-corrige explorateur-corrige; do
  [[ ! -e $work/eleves/$page.html ]] || fail "$page.html written for the students"
done
every_link_leads "$work/eleves"
! grep -l "$teacher" "$work/eleves"/*.html || fail "a page for the students links to a teacher's page"
echo "ok: guide pages"
