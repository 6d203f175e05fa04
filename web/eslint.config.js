// ESLint for the page's own code (js/), its tests (tests/) and the node scripts beside them.
// The page's modules run in the browser only; the tests and scripts run under node and hand
// functions to the browser (page.evaluate), so both sets of globals are known there.
import js from '@eslint/js';
import globals from 'globals';

const rules = {
  eqeqeq: ['error', 'always'],
  'no-implicit-globals': 'error',
  'no-unused-vars': ['error', { args: 'after-used', caughtErrors: 'none' }],
};

export default [
  js.configs.recommended,
  {
    files: ['js/**/*.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
    rules,
  },
  {
    // The page's first script, a classic one.
    files: ['js/boot.js'],
    languageOptions: { sourceType: 'script', globals: globals.browser },
    rules,
  },
  {
    files: ['*.js', '*.mjs', 'tests/**/*.mjs'],
    languageOptions: {
      sourceType: 'module',
      globals: { ...globals.node, ...globals.browser },
    },
    rules,
  },
];
