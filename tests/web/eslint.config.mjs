// The page's scripts (platform/web) and its tests (tests/web), checked by
// ESLint's recommended rules and a few of style: npm run lint, here.
import js from '@eslint/js';

// What a page's script may use without importing it.
const browser = Object.fromEntries([
  'window', 'document', 'navigator', 'location', 'console', 'performance', 'matchMedia',
  'ResizeObserver', 'ImageData', 'Blob', 'URL', 'Element', 'WebAssembly', 'requestAnimationFrame',
  'caches', 'fetch', 'Request', 'self',
  // The explorer's page and its worker.
  'Worker', 'Option', 'URLSearchParams', 'TextEncoder', 'history', 'setTimeout', 'createImageBitmap',
  'MessageChannel',
].map((name) => [name, 'readonly']));

const style = {
  'eqeqeq': 'error',
  'no-var': 'error',
  'prefer-const': 'error',
  'no-shadow': 'error',
  'curly': ['error', 'multi-line'],
  'max-len': ['error', {code: 120}],
  // French typography puts narrow no-break spaces inside « » and before
  // ; ! ?, in strings and template literals alike.
  'no-irregular-whitespace': ['error', {skipTemplates: true}],
};

export default [
  {ignores: ['**/node_modules/', 'build*/', 'platform/web/sw.js']},
  {
    files: ['platform/web/*.js'],
    ...js.configs.recommended,
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      // The program's runtime, once index.js has run.
      globals: {...browser, Module: 'readonly'},
    },
    rules: {...js.configs.recommended.rules, ...style},
  },
  {
    // Classic scripts: opened-as-file.js, and bridge.js in the runtime's
    // scope, which Emscripten gives it.
    files: ['platform/web/opened-as-file.js', 'platform/web/bridge.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {ExitStatus: 'readonly', HEAP32: 'readonly', HEAPU8: 'readonly', UTF8ToString: 'readonly'},
    },
  },
  {
    // The tests run in node; the functions they hand to the page run there.
    files: ['tests/web/*.mjs'],
    ...js.configs.recommended,
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      globals: {...browser, process: 'readonly', setTimeout: 'readonly', URLSearchParams: 'readonly',
                PerformanceObserver: 'readonly', devicePixelRatio: 'readonly', innerWidth: 'readonly'},
    },
    rules: {...js.configs.recommended.rules, ...style},
  },
];
