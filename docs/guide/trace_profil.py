"""Trace le profil de la simulation contre la tache d'Airy.

Les données viennent de l'outil du projet :

    diffraction-profil > profil.csv
    python3 trace_profil.py profil.csv

Colonnes du fichier : column, distance_mm, sum_sin, sum_cos, amplitude,
intensity, intensity_normalised, airy_1mm.
"""
import csv
import sys

import matplotlib.pyplot as plt

fichier = sys.argv[1] if len(sys.argv) > 1 else "profil.csv"
distance, modele, airy = [], [], []
with open(fichier, newline="", encoding="utf-8") as f:
    for ligne in csv.DictReader(f):
        distance.append(float(ligne["distance_mm"]))
        modele.append(float(ligne["intensity_normalised"]))
        airy.append(float(ligne["airy_1mm"]))

fig, (haut, bas) = plt.subplots(2, 1, figsize=(8, 7), sharex=True)
for axe, echelle in ((haut, "linear"), (bas, "log")):
    axe.plot(distance, airy, "k--", label="tache d'Airy, ouverture de 1\u00a0mm")
    axe.plot(distance, modele, "b.", markersize=3, label="simulation (943 points)")
    axe.set_yscale(echelle)
    axe.set_ylabel("I / I(0)")
    axe.grid(True, which="both", alpha=0.3)
bas.set_ylim(1e-7, 2)
bas.set_xlabel("distance à l'axe sur l'écran d'observation (mm)")
haut.set_title("Diffraction par une ouverture circulaire\u00a0: intensité relative")
haut.legend()
plt.tight_layout()
plt.show()
