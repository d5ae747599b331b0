#!/usr/bin/env bash
# The teacher's guide as a web page: docs/guide/README.md turned into HTML by
# cmark, with its figures beside it, in OUT_DIR (index.html, guide.css and
# the PNG files). No inline script or style, so it can be served under a
# strict Content-Security-Policy.
#
#   make_guide.sh CMARK SOURCE_DIR OUT_DIR
set -euo pipefail
cmark=$1
source_dir=$2
out=$3
mkdir -p "$out"
cp "$source_dir"/docs/guide/*.png "$source_dir/docs/complete-run.png" "$out/"
cp "$source_dir/docs/guide/guide.css" "$out/"
{
  cat <<'HEAD'
<!doctype html>
<html lang="fr">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="description" content="Guide de l'enseignant et de l'élève : diffraction de la lumière par une ouverture circulaire, la tache d'Airy et ce que montre la simulation.">
<title>Guide : diffraction par une ouverture circulaire</title>
<link rel="stylesheet" href="guide.css">
</head>
<body>
<main>
HEAD
  # The figure of the complete run lives one folder up in the sources.
  "$cmark" --to html "$source_dir/docs/guide/README.md" | sed 's#src="\.\./complete-run\.png"#src="complete-run.png"#'
  cat <<'TAIL'
</main>
</body>
</html>
TAIL
} >"$out/index.html"
