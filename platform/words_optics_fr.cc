/*
 * Defines the French sentences for the slit beside the disc, for their intensity profiles, and for
 * two sources seen through an instrument. It holds constant data and no logic: a view picks a
 * pattern, fills its numbered places and may put the result inside another pattern. The slit's
 * chain states go into its description that way, as do the two-source angle, verdict and dip.
 * Fragments meant for such nesting therefore carry no final full stop, while the slit's
 * description supplies its own.
 */
#include "platform/words_optics.h"

namespace platform {

// The header's extern declaration gives this const object external linkage; without that include
// it would be private to this file. Spread in turns equals the angle in λ/a: 1,22 takes the
// singular, « phases sur 1,22 tour », and 2 the plural. .targets is matched by position, so its
// order must follow model::Target; a tenth entry would not compile, but a missing one would leave
// a null pointer. .separation nests two other patterns: 550 nm through 60 mm gives « écart 1 ×
// 1,22 λ/D = 11,2 µrad = 2,3 s d'arc ». The 0,78 in .dip_still_seen is Sparrow's 0,95 λ/D divided
// by 1,22, for equal sources.
const OpticsWords optics_words = {
    .slit =
        {
            .title = "Fente (à gauche) et disque (à droite) de même largeur a, au même angle",
            .angle = "Angle : {1} λ/a",
            .slit_name = "Fente de largeur a",
            .disc_name = "Disque de diamètre a",
            .spread = "phases sur {1} tour",
            .spread_plural = "phases sur {1} tours",
            .amplitude = "amplitude {1} % de celle de l'axe",
            .same_scale =
                "Un phaseur par point, autant de points, même échelle pour les deux chaînes",
            .at_slit_zero =
                "À λ/a, la fente se referme en un cercle ; le disque reste à {1} % de l'axe",
            .at_disc_zero = "À 1,22 λ/a, la chaîne du disque se referme à son tour",
            .elsewhere = "Fente noire à 1, 2, 3 λ/a ; disque noir à 1,22 puis 2,23 λ/a",
            .description = "Angle {1} λ/a. Fente : {2}. Disque : {3}.",
            .closed = "la chaîne se referme ({1} tour, amplitude {2} % de celle de l'axe)",
            .closed_plural = "la chaîne se referme ({1} tours, amplitude {2} % de celle de l'axe)",
            .open = "la chaîne reste ouverte ({1} tour, amplitude {2} % de celle de l'axe)",
            .open_plural = "la chaîne reste ouverte ({1} tours, amplitude {2} % de celle de l'axe)",
        },
    .slit_profile =
        {
            .title = "Intensité : fente de largeur D (tirets), disque de diamètre D (trait)",
            .slit_zero = "fente noire {1} mm",
            .disc_zero = "disque noir {1} mm",
            .too_much = "fente : trop de points pour le temps permis",
        },
    .two_sources =
        {
            .title = "Deux sources de même couleur, incohérentes : {1}, {2}",
            .eye = "œil, pupille de {1} mm",
            .refractor_60 = "lunette de 60 mm",
            .telescope_200 = "télescope de 200 mm",
            .space_telescope = "télescope spatial de 2,4 m",
            .targets =
                {
                    "Mizar et Alcor, 11,8 min d'arc",
                    "epsilon 1 et 2 de la Lyre, 208 s d'arc",
                    "Mizar A et B, 14,4 s d'arc",
                    "epsilon 1 de la Lyre, 2,35 s d'arc (2006)",
                    "zêta du Bouvier, 0,84 s d'arc (1998)",
                    "Capella Aa et Ab, 0,05 s d'arc",
                    "phares écartés de 1,30 m, à 1 km",
                    "phares écartés de 1,30 m, à 5 km",
                    "phares écartés de 1,30 m, à 10 km",
                },
            .chosen = "écart choisi",
            .image_title = "Image des deux taches",
            .profile_title = "Sur la ligne des sources (chacune en tirets)",
            .ratio = "rapport d'éclat {1}",
            .separation_held = "écart hors de 0 à 3 : ramené à {1}",
            .separation_not_number = "écart illisible : {1} par défaut",
            .ratio_held = "rapport d'éclat hors de 0,01 à 1 : ramené à {1}",
            .ratio_not_number = "rapport d'éclat illisible : {1} par défaut",
            .separated = "séparées (critère de Rayleigh)",
            .just_separated = "tout juste séparées (critère de Rayleigh)",
            .merged = "confondues (critère de Rayleigh)",
            .dip_still_seen = "confondues (critère de Rayleigh) ; un creux se voit jusqu'à 0,78 "
                              "(limite de Sparrow)",
            .dip = "au creux {1} % des maxima (baisse de {2} %)",
            .no_dip = "pas de creux : une seule tache",
            .separation = "écart {1} × 1,22 λ/D = {2} = {3}",
            .milliradians = "{1} mrad",
            .microradians = "{1} µrad",
            .minutes_seconds = "{1} min {2} s d'arc",
            .minutes = "{1} min d'arc",
            .seconds = "{1} s d'arc",
            .beyond = "(la cible est à {1} × 1,22 λ/D : montrée à 3)",
            .description = "{1} ; {2} ; {3} ; {4}.",
            .keys = "← → écart (Maj : ×10)  ↑ ↓ éclat  I instrument  C cible  D pupille  "
                    "R départ  V vue",
            .next_page = "V : vue suivante",
        },
};

}  // namespace platform
