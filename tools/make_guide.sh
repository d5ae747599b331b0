#!/usr/bin/env bash
# The teacher's guide as web pages: docs/guide/README.md (the guide),
# fiche.md (the worksheet) and corrige.md (its answers) turned into HTML by
# cmark-gfm with its table extension, with their figures, style sheet and the
# plotting script beside them, in OUT_DIR. No inline script or style, so they
# can be served under a strict Content-Security-Policy.
#
#   make_guide.sh CMARK_GFM SOURCE_DIR OUT_DIR [web]
#
# With "web", the pages are served beside the simulation's page, one folder
# up, and each begins with a link back to it.
set -euo pipefail
cmark=$1
source_dir=$2
out=$3
back=
icon=
if [[ ${4:-} == web ]]; then
  back='<nav class="back"><a href="../">Retour à la simulation</a> · <a href="../explorer.html">L&rsquo;explorateur</a></nav>'
  icon='<link rel="icon" href="../icon-192.png" type="image/png">'
fi
guide=$source_dir/docs/guide
mkdir -p "$out"
cp "$guide"/*.png "$source_dir/docs/complete-run.png" "$guide/guide.css" "$guide/trace_profil.py" "$out/"

# page MARKDOWN HTML TITLE DESCRIPTION CLASS
page() {
  {
    cat <<HEAD
<!doctype html>
<html lang="fr">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="description" content="$4">
<title>$3</title>
<link rel="stylesheet" href="guide.css">
$icon
</head>
<body class="$5">
$back
<main>
HEAD
    # The figure of the complete run lives one folder up in the sources.
    # A scrolling code block is reached by the keyboard too (tabindex).
    "$cmark" --extension table --to html "$1" |
      sed 's#src="\.\./complete-run\.png"#src="complete-run.png"#; s#<pre>#<pre tabindex="0">#g'
    cat <<'TAIL'
</main>
</body>
</html>
TAIL
  } >"$out/$2"
}
page "$guide/README.md" index.html "Guide : diffraction par une ouverture circulaire" \
  "Guide de l'enseignant et de l'élève : diffraction de la lumière par une ouverture circulaire, la tache d'Airy et ce que montre la simulation." guide
page "$guide/fiche.md" fiche.html "Fiche d'activité : diffraction par une ouverture circulaire" \
  "Fiche d'activité pour la classe : le premier anneau sombre, la tache d'Airy, amplitude et intensité, avec les données de la simulation." worksheet
page "$guide/corrige.md" corrige.html "Corrigé de la fiche : diffraction par une ouverture circulaire" \
  "Corrigé de la fiche d'activité sur la diffraction par une ouverture circulaire." worksheet
