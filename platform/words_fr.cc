// The programs' words in French, with French typography: a non-breaking
// space before a colon, a semicolon, ! and ?, and between a number and its
// unit (U+00A0, or the narrow U+202F), a narrow one inside guillemets. They
// look like plain spaces here: platform/words_test.cc checks them.
#include "platform/words.h"

namespace platform {

// constinit makes the build fail unless the table is a compile-time constant, so other static
// initialisers can read it. .plural picks between paired patterns: 1,6 gives « sur 1,6 tour », 2
// gives « sur 2 tours », 0 stays singular. .next_dark and .next_bright begin with " ; " because
// they continue .first_dark and .first_bright, which therefore have no full stop. Semicolons
// separate .spreadsheet_header because the comma is the decimal mark. Figures of the fixed setup
// are typed into the texts: 67,08 mm at column 80 is 0,8385 mm a column, hence 68,76 mm at column
// 82; a changed setup needs them edited by hand.
constinit const Words words = {
    .closing_message = "Appuyer sur une touche pour sortir.",
    .quotation = "« {1} »",
    .program_says = "{1} : {2}",
    .cannot_write_output = "impossible d'écrire sur la sortie standard : {1}",
    .cannot_write_file = "impossible d'écrire {1} : {2}",
    .file_refusal =
        {
            .empty_name = "le nom est vide",
            .read_only = "le fichier est en lecture seule ; il n'est pas remplacé",
            .foreign = "le fichier appartient à un autre utilisateur ; il n'est pas remplacé",
            .hard_linked = "le fichier a d'autres noms (liens physiques) ; il n'est pas remplacé",
            .symbolic_link =
                "c'est un lien symbolique, suivi seulement vers un terminal, un tube ou la sortie "
                "standard",
            .not_regular = "ce n'est ni un fichier ordinaire, ni un terminal, ni un tube",
            .no_reader = "personne ne lit ce tube",
            .no_device = "le périphérique est absent",
            .changed = "le chemin a changé pendant son ouverture",
        },
    .out_of_memory =
        "mémoire insuffisante pour ce calcul (limite de la mémoire atteinte, voir "
        "ulimit -v)",
    .stack_too_small = "pile insuffisante (limite de la pile atteinte, voir ulimit -s)",
    .decimal_separator = ",",
    // The narrow no-break space: « 25 736 ».
    .group_separator = " ",
    // The singular below 2: « 1,6 tour ».
    .plural = [](double count) { return count >= 2; },

    .fatal =
        {
            .call_forbidden = "Appel de fonction interdit",
            .overflow = "Dépassement de capacité",
            .division_by_zero = "Division par zéro",
            .unprintable = "Erreur non imprimable",
            .line = "{1} dans module {2} à l'adresse {3}",
            .return_prompt = "Appuyez sur une touche pour retourner au système",
        },

    .system_error =
        {
            .no_space = "plus de place sur le périphérique",
            .quota_exceeded = "quota de disque dépassé",
            .file_closed = "le fichier est fermé",
            .reader_gone = "le lecteur du tube est parti",
            .permission_denied = "permission refusée",
            .no_such_folder = "le dossier n'existe pas",
            .not_a_folder = "le chemin passe par un fichier qui n'est pas un dossier",
            .is_a_folder = "c'est un dossier",
            .read_only = "système de fichiers en lecture seule",
            .input_output = "erreur d'entrée-sortie",
            .too_many_open_files = "trop de fichiers ouverts",
            .file_too_large = "fichier trop grand",
            .name_too_long = "nom trop long",
            .other = "erreur système {1}",
        },

    .desktop =
        {
            .usage =
                "Utilisation : diffraction [--phaseurs] [--fente] [--plein-ecran] [--son]\n"
                "              diffraction --explorer [--plein-ecran]\n"
                "              diffraction --guide | --help | --version\n"
                "\n"
                "Simule la diffraction d'une lumière monochromatique (0,00055 mm) par une\n"
                "ouverture circulaire de 1 mm de diamètre, observée à 100 000 mm : colonne par\n"
                "colonne, le programme additionne les phaseurs de 943 points de l'ouverture et\n"
                "trace l'amplitude et l'intensité de la lumière sur l'écran d'observation. Le\n"
                "balayage dure environ 5,8 secondes.\n"
                "\n"
                "  --phaseurs        montre aussi à droite la somme des phaseurs d'une colonne :\n"
                "                    pendant le balayage, celle qui vient d'être calculée, puis\n"
                "                    celle que l'on montre sur la figure (souris ou toucher) ;\n"
                "                    au message, un clic sur la somme termine le programme\n"
                "  --fente           montre aussi à droite la chaîne d'une fente à côté de celle\n"
                "                    d'un disque, au même angle (celui de la colonne)\n"
                "  --explorer        ouvre l'explorateur à la place du balayage : la longueur\n"
                "                    d'onde (380 à 780 nm), le diamètre (0,05 à 5 mm) et la\n"
                "                    distance (0,1 à 100 m) au choix, les profils, les anneaux\n"
                "                    dans la couleur de la lumière et la chaîne des phaseurs\n"
                "                    d'un point, redessinés à chaque touche (touches à l'écran)\n"
                "  -f, --plein-ecran commence en plein écran (pour un projecteur)\n"
                "  --son             à la fin du calcul, la touche S fait entendre la figure\n"
                "                    (de gauche à droite ; plus aigu = plus de lumière ; un clic\n"
                "                    à chaque anneau sombre), S de nouveau l'arrête ; sans\n"
                "                    périphérique audio, le programme le dit et continue\n"
                "  --guide           ouvre le guide de l'enseignant dans le navigateur\n"
                "\n"
                "Touches :\n"
                "  Échap          termine le programme immédiatement\n"
                "  autre touche   arrête le balayage après la colonne en cours\n"
                "  Alt+Entrée     plein écran, ou retour à la fenêtre\n"
                "Un clic ou un toucher sur la figure agit comme une touche ; avec --phaseurs,\n"
                "après le balayage, il choisit la colonne et ne termine pas le programme.\n"
                "Au message « Appuyer sur une touche pour sortir. », une touche termine le\n"
                "programme (Maj, Ctrl ou Alt seule quand on appuie dessus et la relâche seule).\n"
                "\n"
                "Entrée standard : si c'est un fichier, un tube ou une socket, chaque lecture\n"
                "du clavier en lit un octet (27 est Échap), et sa fin termine le programme.\n"
                "\n"
                "Codes de retour :\n"
                "  0         fin normale, Échap, fin de l'entrée, fenêtre fermée\n"
                "  1         l'aide ou la version n'a pas pu être écrite, le guide ouvert ou\n"
                "            l'entrée standard lue\n"
                "  2         argument inconnu\n"
                "  5         aucun affichage, ou affichage perdu\n"
                "  6, 11     erreur arithmétique (ne se produit pas avec ce montage)\n"
                "  130, 143  interrompu par SIGINT ou SIGTERM\n"
                "  142       interrompu par SIGALRM (timeout -s ALRM)\n"
                "\n"
                "Guide de l'enseignant : {1}\n",
            .unknown_argument = "argument inconnu {1}.\nPour en savoir plus : diffraction --help",
            .guide_title = "Guide de l'enseignant",
            .guide_missing = "le guide de l'enseignant n'est pas installé ici : {1}",
            .guide_not_opened = "aucun navigateur n'a pu ouvrir le guide de l'enseignant.\n"
                                "Ouvrez ce fichier avec un navigateur : {1}",
            .cannot_read_input = "impossible de lire l'entrée standard : {1}",
            .input_write_only = "elle n'est ouverte qu'en écriture",
            .window_title = "{1} — {2}",
            .program_title = "Diffraction par une ouverture circulaire",
            .scanning = "calcul en cours (une touche l'arrête)",
            .scanning_from_input =
                "calcul en cours (piloté par l'entrée standard ; Échap l'arrête)",
            .descriptor_limit = "Le programme ne peut plus ouvrir de fichier : la limite du nombre "
                                "de fichiers ouverts (ulimit -n) est atteinte.",
            .window_cannot_open = "La fenêtre du programme ne peut pas s'ouvrir.",
            .cannot_draw = "Le programme ne peut pas dessiner dans sa fenêtre.",
            .no_display = "Aucun affichage graphique n'est disponible.",
            .wayland_without_seat =
                "Le compositeur Wayland n'offre ni clavier ni souris : le programme ne peut pas "
                "s'y ouvrir.",
            .runtime_folder_unset = "XDG_RUNTIME_DIR n'est pas défini : le compositeur Wayland {1} "
                                    "ne peut pas être joint.",
            .runtime_folder_inaccessible = "Le dossier XDG_RUNTIME_DIR {1} est inaccessible : le "
                                           "compositeur Wayland ne peut pas être joint.",
            .wayland_not_answering = "Aucun compositeur Wayland ne répond sur {1}.",
            .video_driver_refused = "Le pilote vidéo {1} demandé par SDL_VIDEODRIVER ne peut pas "
                                    "montrer la fenêtre du programme.",
            .wayland_display_unavailable = "Impossible d'ouvrir l'affichage Wayland {1}.",
            .x11_display_unavailable = "Impossible d'ouvrir l'affichage {1}.",
            .x11_not_answering = "Aucun serveur d'affichage ne répond sur {1}.",
            .x11_connection_lost = "La connexion au serveur d'affichage est perdue.",
            .wayland_connection_lost = "La connexion au compositeur Wayland est perdue.",
            .request_refused = "Le serveur d'affichage a refusé une demande du programme.",
            .request_refused_detail =
                "Demande refusée : code {1}.{2}, erreur {3}, identifiant 0x{4}.",
            .pace_detail = "Cadence : {1} pas, {2} images montrées, {3} s du premier pas "
                           "au dernier.",
        },

    .snapshot =
        {
            .usage = "arguments incorrects. Utilisation :\n"
                     "  diffraction-snapshot SORTIE.png [--key-at N] [--esc-at N]\n"
                     "  diffraction-snapshot --icon SORTIE.png [TAILLE]\n"
                     "  diffraction-snapshot --icon-svg SORTIE.svg\n"
                     "  diffraction-snapshot --icon-source SORTIE.cc\n"
                     "  diffraction-snapshot --raw SORTIE.bin [--key-at N] [--esc-at N]\n"
                     "  diffraction-snapshot --phaseurs COLONNE SORTIE.png [--ordre-calcul]\n"
                     "  diffraction-snapshot --fente CENTIÈMES SORTIE.png\n"
                     "  diffraction-snapshot --fente-profil SORTIE.png\n"
                     "  diffraction-snapshot --deux-sources CENTIÈMES SORTIE.png",
            .airy_radius = {"colonne 80 : rayon d'Airy,", "67,08 mm (théorie)"},
            .first_dark_ring = {"colonne 82 : premier anneau", "sombre du modèle, 68,76 mm"},
            .amplitude_zero = "zéro de l'amplitude",
            .intensity_zero = "zéro de l'intensité",
            .intensity_peak = {"<- sommet de l'intensité", "(pointillés, ligne 8)"},
            .amplitude = "amplitude (module)",
            .scale_bar = {"50 mm sur l'écran", "d'observation"},
        },

    .profile =
        {
            .help =
                "Utilisation : diffraction-profil [--tableur | --figure SORTIE.png] [--pas MM]\n"
                "                                 [--milieu] [--longueur-onde NM]\n"
                "                                 [--diametre MM] [--distance M]\n"
                "\n"
                "Écrit les nombres de la figure de diffraction : pour chacune des 321 colonnes,\n"
                "de l'axe (0) au bord (320), la distance à l'axe sur l'écran d'observation, les\n"
                "sommes des sinus et des cosinus des 943 phaseurs, l'amplitude, l'intensité,\n"
                "l'intensité rapportée à celle de l'axe et la tache d'Airy de l'ouverture de\n"
                "1 mm au même point.\n"
                "\n"
                "  (sans option)       CSV sur la sortie standard, pour Python : virgules,\n"
                "                      points décimaux, 17 chiffres (les nombres exacts)\n"
                "  --tableur           CSV pour un tableur en français : points-virgules,\n"
                "                      virgules décimales, 6 chiffres significatifs\n"
                "  --figure SORTIE.png le tracé du modèle contre la tache d'Airy, en PNG\n"
                "                      (--figure /dev/stdout : sur la sortie standard)\n"
                "  --pas MM            l'espacement des cercles d'échantillonnage et de leurs\n"
                "                      points, de 0,001 à 0,1 mm (0,02 par défaut ; essayer\n"
                "                      0,01 ou 0,005)\n"
                "  --milieu            chaque cercle au milieu de la couronne qu'il représente :\n"
                "                      rayons (j − ½) × pas au lieu de (j − 1) × pas\n"
                "  --longueur-onde NM  la lumière, de 380 à 780 nm (550 par défaut)\n"
                "  --diametre MM       l'ouverture, de 0,05 à 5 mm (1 par défaut)\n"
                "  --distance M        l'écran, de 0,1 à 100 m (100 par défaut) ; les colonnes\n"
                "                      couvrent alors 4 rayons d'Airy de ce montage. Une valeur\n"
                "                      hors de l'intervalle est ramenée à sa borne, et dite.\n"
                "\n"
                "La figure du programme, elle, ne change jamais. Pour un tableur :\n"
                "  diffraction-profil --tableur > profil.csv\n"
                "\n"
                "Un fichier déjà là est remplacé d'un coup s'il est à vous, modifiable et sans\n"
                "autre nom ; sinon (lecture seule, autre utilisateur, liens physiques, lien\n"
                "symbolique vers un fichier), la figure n'est pas écrite. Un terminal, un tube\n"
                "et /dev/null sont écrits directement.\n"
                "\n"
                "Codes de retour : 0 réussite, 1 écriture impossible, 2 argument incorrect,\n"
                "3 mémoire insuffisante.\n",
            .unknown_argument = "argument inconnu {1}.",
            .missing_value = "l'option {1} attend une valeur.",
            .wrong_step = "pas incorrect {1} : de 0,001 à 0,1 mm (0,02 par défaut).",
            .wrong_figure_name =
                "nom de figure incorrect {1} : un nom de fichier, ou /dev/stdout pour la sortie "
                "standard.",
            .wrong_setup_value = "valeur incorrecte {1} pour {2} : un nombre, {3}.",
            .figure_with_setup =
                "--figure trace le montage du programme ; --longueur-onde, --diametre et "
                "--distance ne s'y appliquent pas.",
            .table_or_figure = "--tableur et --figure s'excluent : le tableau va sur la sortie "
                               "standard, la figure dans un fichier.",
            .see_help = "Pour en savoir plus : diffraction-profil --help",
            .spreadsheet_header = "colonne;distance_mm;somme_sin;somme_cos;amplitude;intensité;"
                                  "intensité_relative;airy_1mm",
            .percent = "{1} %",
            .model_legend = "+ le modèle ({1} points), intensité relative, échelle dilatée 20 fois",
            .airy_legend = "- - Airy, ouverture de rayon 0,50 mm (l'ouverture réelle), tirets",
            .inner_airy_legend =
                "___ Airy, rayon {1} mm (ce que les {2} points représentent), trait plein",
            .airy_radius = "rayon d'Airy : colonne 80, 67,08 mm",
            .peak_cut = "(le pic central sort du cadre)",
            .axis = "colonne de l'image (en haut) et distance à l'axe en mm (en bas)",
        },

    .chain =
        {
            .title_by_phase = "Somme des phaseurs, dans l'ordre de leurs phases",
            .title_by_visit = "Somme des phaseurs, dans l'ordre du calcul (cercle par cercle)",
            .place = "Colonne {1} : {2} mm de l'axe",
            .place_in_part = "Colonne {1} : {2} mm de l'axe, {3} cercle sur {4}",
            .place_in_part_plural = "Colonne {1} : {2} mm de l'axe, {3} cercles sur {4}",
            .amplitude = "Amplitude (flèche blanche) : {1} sur {2}",
            .scale = "longueur de {1} phaseur (un phaseur = 1)",
            .scale_plural = "longueur de {1} phaseurs (un phaseur = 1)",
            .colour_key =
                "Couleur : place du point dans l'ouverture, de gauche (bleu) à droite (magenta)",
            .description = "Colonne {1}, {2} mm : {3}, amplitude {4} sur {5}",
            .straight = "la chaîne est presque droite",
            .closed = "la chaîne se referme presque, sur {1} tour",
            .closed_plural = "la chaîne se referme presque, sur {1} tours",
            .arc = "la chaîne se courbe en arc",
            .coiled = "la chaîne s'enroule sur {1} tour",
            .coiled_plural = "la chaîne s'enroule sur {1} tours",
        },

    .sound =
        {
            .mapping = "De gauche à droite ; plus aigu = plus de lumière ; un clic à chaque "
                       "anneau sombre.",
            .mapping_both = "Une seconde voix, plus grave, suit l'intensité : seul le centre la "
                            "fait monter.",
            .mapping_intensity = "De gauche à droite ; plus aigu = plus d'intensité, ce que "
                                 "mesure un détecteur ; un clic à chaque anneau sombre.",
            .extent = "Figure de diffraction, symétrique autour de l'axe, de la colonne 0 (l'axe) "
                      "à la colonne {1} ({2} mm) de chaque côté.",
            .stopped = "Le balayage s'est arrêté à la colonne {1} ({2} mm) : la description "
                       "s'arrête là.",
            .centre = "Le maximum central est sur l'axe, colonne 0 : amplitude {1} sur {2}.",
            .first_dark = "Le {1} anneau sombre est à {2} mm, colonne {3}",
            .next_dark = " ; le {1} à {2} mm, colonne {3}",
            .no_dark = "Aucun anneau sombre dans les colonnes calculées.",
            .first_bright = "Le {1} anneau brillant est à {2} mm, colonne {3} : {4} % de "
                            "l'amplitude centrale, {5} % de l'intensité centrale",
            .next_bright = " ; le {1} à {2} mm, colonne {3} : {4} % et {5} %",
            .sampling = "La théorie place le premier anneau sombre au rayon d'Airy, {1} mm "
                        "(colonne {2}) : les points d'échantillonnage représentent une "
                        "ouverture de rayon {3} mm au lieu de {4} mm, ce qui éloigne les "
                        "anneaux de {5} %. C'est l'effet de l'échantillonnage, pas de la "
                        "physique.",
            .ordinals = {"premier", "deuxième", "troisième", "quatrième", "cinquième", "sixième",
                         "septième", "huitième"},
            .ordinal = "{1}e",
            .left = "colonne {1} à gauche, {2} mm",
            .right = "colonne {1} à droite, {2} mm",
            .on_axis = "colonne 0, sur l'axe",
            .step = "{1} : {2} % de l'amplitude centrale",
            .step_marked = "{1} : {2} % de l'amplitude centrale, {3}",
            .central_maximum = "maximum central",
            .dark_ring = "anneau sombre",
            .bright_ring = "anneau brillant",
            .no_audio = "aucun périphérique audio n'est disponible : la figure ne sera pas "
                        "jouée ; le programme continue sans le son.",
        },

    .explorer =
        {
            .title = "Explorateur de la diffraction",
            .wavelength = "Longueur d'onde",
            .diameter = "Diamètre",
            .distance = "Distance",
            .out_of_range = "{1} : {2} est hors de l'intervalle {3} ; valeur retenue : {4}.",
            .not_a_number = "{1} : {2} n'est pas un nombre ; valeur retenue : {3}.",
            .interval = "de {1} à {2}",
            .infinity = "l'infini",
            .minus_infinity = "moins l'infini",
            .colour_names = {"violet", "bleu", "cyan", "vert", "jaune", "orange", "rouge"},
            .wavelength_said = "{1}, {2}",
            .setup_line = "Longueur d'onde {1}, diamètre {2}, distance {3}",
            .amplitude_title = "Amplitude relative |S|/N",
            .intensity_title = "Intensité relative (|S|/N)²",
            .position_axis = "position sur l'écran (mm)",
            .angle_axis = "angle (mrad)",
            .rings_title = "Anneaux, {1}, × {2}",
            .airy_mark = "1,22 λL/D = {1} mm",
            .first_dark = "1er anneau sombre : {1} mm",
            .no_dark = "pas d'anneau sombre dans le champ",
            .fresnel = "nombre de Fresnel a²/(λL) : {1}",
            .samples = "{1} points de l'ouverture au plus, {2} points du profil",
            .too_much = "Calcul trop long : {1} phaseurs demandés, {2} au plus.",
            .too_much_advice = "Éloigner l'écran, réduire le diamètre ou l'échelle.",
            .readout = "{1} mm, {2} mrad : intensité {3}, amplitude {4}",
            .chain_title = "Chaîne des phaseurs au curseur",
            .controls = {"Longueur d'onde", "Diamètre", "Distance", "Échelle", "Affichage",
                         "Exposition", "Curseur"},
            .display_modes = {"linéaire", "logarithmique", "œil"},
            .control_value = "{1} : {2}",
            .exposure = "× {1}",
            .scale = "± {1} mm",
            .fit = "ajuster",
            .reset = "Réinitialiser",
            .keys = {"↑ ↓ : choisir le réglage", "← → : le changer", "Maj+← → : grands pas",
                     "P : couleur suivante", "A : ajuster l'échelle", "R : réinitialiser",
                     "Tab : affichage suivant", "Clic : curseur, - ou +", "Échap : quitter"},
        },
};

}  // namespace platform
