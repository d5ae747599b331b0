#!/usr/bin/env bash
# The teacher's guide as web pages: docs/guide/README.md (the guide),
# fiche.md (the worksheet), experience.md (the real experiment), son.md (the
# pattern heard, for a student who cannot see it), pourquoi-1-22.md (the
# slit beside the disc), rayleigh.md and explorateur.md (activities), and the
# teacher's corrige.md (the worksheet's answers), seance.md (the lesson
# plan) and the activities' answers, turned into HTML
# by cmark-gfm with its table extension, with their
# figures, style sheet and the plotting script beside them, in OUT_DIR. No
# inline script or style, so they can be served under a strict
# Content-Security-Policy. The sources link to each other's .md, so that
# they read as they are; the pages link to the .html.
#
#   make_guide.sh CMARK_GFM SOURCE_DIR OUT_DIR [web] [eleves]
#
# With "web", the pages are served beside the simulation's page, one folder
# up, and each begins with a link back to it. With "eleves", the answers
# (of the worksheet and of the Rayleigh activity) and the lesson plan are
# left out, and the guide names them without a link.
set -euo pipefail
cmark=$1
source_dir=$2
out=$3
back=
icon=
teacher=yes
for choice in "${@:4}"; do
  case $choice in
    web)
      back='<nav class="back"><a href="../">Retour à la simulation</a> · <a href="../explorer.html">L&rsquo;explorateur</a></nav>'
      icon='<link rel="icon" href="../icon-192.png" type="image/png">'
      ;;
    eleves) teacher= ;;
    *)
      echo "make_guide.sh: unknown choice $choice" >&2
      exit 2
      ;;
  esac
done
# Without the teacher's pages, the links to them become their words.
unlinked=
[[ $teacher ]] || unlinked='s#<a href="\(corrige\|seance\|rayleigh-corrige\|explorateur-corrige\)\.html">\([^<]*\)</a>#\2#g'
guide=$source_dir/docs/guide
mkdir -p "$out"
rm -f "$out"/{corrige,seance,rayleigh-corrige,explorateur-corrige}.html
cp "$guide"/*.png "$source_dir/docs/complete-run.png" "$guide/guide.css" "$guide/trace_profil.py" "$out/"

# Each figure's size in pixels, from its PNG header, given to its <img>:
# the browser keeps its room before it comes (a slow network), and the
# text does not jump as the figures arrive.
sizes=()
for figure in "$out"/*.png; do
  read -r width height < <(od -An -tu1 -j16 -N8 "$figure" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  name=${figure##*/}
  sizes+=(-e "s#<img src=\"$name\"#<img src=\"$name\" width=\"$width\" height=\"$height\"#g")
done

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
    # A code block or a table that scrolls on its own (a phone) is reached
    # by the keyboard too (tabindex), and scrolled by its arrows.
    "$cmark" --extension table --to html "$1" |
      sed -e 's#src="\.\./complete-run\.png"#src="complete-run.png"#; s#<pre>#<pre tabindex="0">#g; s#<table>#<table tabindex="0">#g' \
        -e 's#href="README\.md"#href="index.html"#g; s#href="\([a-z0-9-]*\)\.md"#href="\1.html"#g' \
        -e "$unlinked" "${sizes[@]}"
    cat <<'TAIL'
</main>
</body>
</html>
TAIL
  } >"$out/$2"
}
page "$guide/README.md" index.html "Guide : diffraction par une ouverture circulaire" \
  "Guide de l’enseignant et de l’élève : diffraction de la lumière par une ouverture circulaire, la tache d’Airy et ce que montre la simulation." guide
page "$guide/fiche.md" fiche.html "Fiche d’activité : diffraction par une ouverture circulaire" \
  "Fiche d’activité pour la classe : le premier anneau sombre, la tache d’Airy, amplitude et intensité, avec les données de la simulation." worksheet
page "$guide/experience.md" experience.html "L’expérience réelle : diffraction par un petit trou" \
  "L’expérience au laser qui accompagne la simulation : un trou d’environ 100 µm, ce que l’on mesure, les règles de sécurité." guide
page "$guide/son.md" son.html "Écouter la figure : la diffraction pour un élève qui ne la voit pas" \
  "Comment un élève aveugle ou malvoyant entend, parcourt et fait décrire la figure de diffraction de la simulation." guide
page "$guide/pourquoi-1-22.md" pourquoi-1-22.html "Pourquoi 1,22 ? La fente et le disque" \
  "Pourquoi le premier anneau sombre d’une ouverture circulaire est à 1,22 λ/a et celui d’une fente à λ/a : leurs chaînes de phaseurs côte à côte." guide
page "$guide/rayleigh.md" rayleigh.html "Activité : le critère de Rayleigh" \
  "Activité de première année : deux sources à travers une ouverture circulaire, le creux entre les taches, la résolution de l’œil et des télescopes." worksheet
page "$guide/explorateur.md" explorateur.html "Activité : la taille de la tache et celle du trou" \
  "Activité de Terminale avec l’explorateur : le rayon du premier anneau sombre pour cinq diamètres et deux couleurs, puis le champ proche." worksheet
if [[ $teacher ]]; then
  page "$guide/corrige.md" corrige.html "Corrigé de la fiche : diffraction par une ouverture circulaire" \
    "Corrigé de la fiche d’activité sur la diffraction par une ouverture circulaire." answers
  page "$guide/seance.md" seance.html "La séance : diffraction par une ouverture circulaire" \
    "Le déroulement d’une séance d’une heure ou de deux sur la diffraction par une ouverture circulaire." guide
  page "$guide/rayleigh-corrige.md" rayleigh-corrige.html "Corrigé : le critère de Rayleigh" \
    "Corrigé pour l’enseignant de l’activité sur le critère de Rayleigh." answers
  page "$guide/explorateur-corrige.md" explorateur-corrige.html "Corrigé : la taille de la tache et celle du trou" \
    "Corrigé pour l’enseignant de l’activité avec l’explorateur." answers
fi
