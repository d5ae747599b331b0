/*
 * Supplies the explorer's French strings as one constant table: shorter titles and labels for a
 * narrow layout, the sentence for an unrecognised view, and patterns whose {1} and {2} are filled
 * in later.
 */
#include "platform/words_explorer.h"

namespace platform {

// Designated initialisers must keep the order in which the struct declares its members, and a
// member left out compiles without an error as an empty value. In .unknown_view, {1} is the view
// asked for and {2} the one used instead, so the two cannot be swapped.
const ExplorerWords explorer_words = {
    .narrow =
        {
            .amplitude_title = "Amplitude |S|/N",
            .intensity_title = "Intensité (|S|/N)²",
            .axes = "↑ mrad ↓ mm",
            .first_dark = "sombre : {1} mm",
            .distance = "{1} mm",
            .no_dark = "pas d'anneau sombre",
            .rings_title = "{1}, × {2}",
            .rings_exposure = "× {1}",
            .chain_title = "Phaseurs au curseur",
            .slit_title = "Fente (tirets), disque (trait)",
            .slit_zero = "fente {1} mm",
            .disc_zero = "disque {1} mm",
            .source_image_title = "Deux taches",
            .source_profile_title = "Sur la ligne des sources",
        },
    .unknown_view = "Vue : {1} n'est pas une vue de l'explorateur ; vue retenue : {2}.",
    .default_view = "explorateur",
    .scale = "Échelle",
};

}  // namespace platform
