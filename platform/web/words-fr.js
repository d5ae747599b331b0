// The sentences the page's scripts show or say, in French: one file a
// language (words-<lang>.js, chosen by the page's <html lang>), each with the
// same names. The page's own labels stay in shell.html; the program's
// sentences (the message of the final wait, the chain's text) come from it.

export const words = {
  // The live region while the scan runs: short, heard whole before the
  // 6-second scan is over, and in the two lines #status keeps on a
  // 360-pixel phone; Tab is no key of the program.
  scanning: 'Calcul en cours : une touche sauf Tab, ou toucher l’image, arrête le balayage.',
  // After the run; `restart` is the label of the button that starts anew.
  ended: (restart) => `Terminé. Le bouton « ${restart} » relance la simulation.`,
  // Added to the program's message at the final wait, for touch users.
  touchToo: 'Toucher l’image aussi.',
  // The canvas's label once the run has left it blank.
  blankScreen: 'Écran noir : la simulation est terminée.',
  // Where the chain's text (from the program) ends saying which column it
  // shows: the slider says that part.
  placeEnd: ' : ',
  // The slit beside the disc, in the chain's panel (slit-view.js).
  slitButton: 'Fente et disque',
  slitLabel: 'Angle',
  slitAngle: (value) => `${value} λ/a`,
  slitCanvas: 'La chaîne des phaseurs d’une fente de largeur a, à gauche, et celle d’un ' +
      'disque de diamètre a, à droite, au même angle',

  // The pattern heard and stepped through (sound.js); the program says the
  // pattern itself, its mapping and its steps.
  soundTitle: 'La figure au son',
  soundPlay: 'Écouter la figure',
  soundStop: 'Arrêter le son',
  soundStopped: 'Son arrêté.',
  soundLive: 'Entendre chaque colonne pendant le calcul',
  soundSeconds: 'Durée',
  soundSecondsValue: (seconds) => `${seconds} s`,
  soundVolume: 'Volume',
  soundVoices: 'Voix',
  soundVoiceAmplitude: 'l’amplitude',
  soundVoiceIntensity: 'l’intensité (ce que mesure un détecteur)',
  soundVoiceBoth: 'les deux',
  soundSteps: 'Parcourir la figure colonne par colonne',
  soundStepsRole: 'parcours de la figure',
  soundStepsHelp: 'Dans le parcours, ← et → : une colonne ; Début et Fin : les bords de la ' +
      'figure ; Tab pour en sortir. Échap arrête le son.',
  soundDescribe: 'Décrire la figure',
  soundNotYet: 'Disponible à la fin du calcul.',
  soundNone: 'Le calcul s’est terminé avant la première colonne : rien à écouter.',

  stoppedOnError: 'Le programme s’est arrêté sur une erreur.',
  wasmForbidden: 'Le programme n’a pas pu démarrer : la politique de sécurité du ' +
      'site (Content-Security-Policy) interdit WebAssembly. Le site qui l’héberge doit ' +
      'ajouter « \'wasm-unsafe-eval\' » à script-src.',
  wasmUnreadable: (file) => `Le programme n’a pas pu démarrer : son fichier ${file} est ` +
      'introuvable ou illisible par ce navigateur. Rechargez la page ; si le problème ' +
      `persiste, le site qui l’héberge doit servir ${file} avec le type application/wasm.`,
  noWebAssembly: 'Le programme ne peut pas démarrer : ce navigateur n’exécute pas ' +
      'WebAssembly (il est désactivé, ou le navigateur est trop ancien). Activez WebAssembly, ' +
      'ou ouvrez la page dans un navigateur récent.',
  scriptMissing: 'Le programme n’a pas pu être chargé (index.js manque ou le réseau est ' +
      'coupé). Rechargez la page.',
  // The explorer's page (explorer.html), when its worker cannot run the
  // model or the model stops on an error (said below it).
  explorerFailed: 'L’explorateur s’est arrêté : son calcul (explorer-core.wasm) n’a pas pu ' +
      'se faire dans ce navigateur. Rechargez la page.',
};
