// The sentences the page's scripts show or say, in French: one file a
// language (words-<lang>.js, chosen by the page's <html lang>), each with the
// same names. The page's own labels stay in shell.html; the program's
// sentences (the message of the final wait, the chain's text) come from it.

export const words = {
  // The live region while the scan runs: short, heard whole before the
  // 6-second scan is over.
  scanning: 'Calcul en cours : une touche, ou toucher l’image, arrête le balayage.',
  // After the run; `restart` is the label of the button that starts anew.
  ended: (restart) => `Terminé. Le bouton « ${restart} » relance la simulation.`,
  // Added to the program's message at the final wait, for touch users.
  touchToo: 'Toucher l’image aussi.',
  // The canvas's label once the run has left it blank.
  blankScreen: 'Écran noir : la simulation est terminée.',
  // Where the chain's text (from the program) ends saying which column it
  // shows: the slider says that part.
  placeEnd: ' : ',

  stoppedOnError: 'Le programme s’est arrêté sur une erreur.',
  wasmForbidden: 'Le programme n’a pas pu démarrer : la politique de sécurité du ' +
      'site (Content-Security-Policy) interdit WebAssembly. Le site qui l’héberge doit ' +
      'ajouter « \'wasm-unsafe-eval\' » à script-src.',
  wasmUnreadable: (file) => `Le programme n’a pas pu démarrer : son fichier ${file} est ` +
      'introuvable ou illisible par ce navigateur. Rechargez la page ; si le problème ' +
      `persiste, le site qui l’héberge doit servir ${file} avec le type application/wasm.`,
  scriptMissing: 'Le programme n’a pas pu être chargé (index.js manque ou le réseau est ' +
      'coupé). Rechargez la page.',
  // The explorer's page (explorer.html), when its worker cannot run the
  // model or the model stops on an error (said below it).
  explorerFailed: 'L’explorateur s’est arrêté : son calcul (explorer-core.wasm) n’a pas pu ' +
      'se faire dans ce navigateur. Rechargez la page.',
};
