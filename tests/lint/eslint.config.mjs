// ESLint's recommended rules for every JavaScript file of the tree, each
// parsed as what it is: the web page's script in a browser (it shares one
// global, the WASI shim its page bundles), the launcher as a module and the
// tests as CommonJS, both under Node.js.  Copied beside the packages
// tests/lint/package-lock.json pins, where its imports are found; the
// patterns are the tree's, from which ESLint runs.
import js from "@eslint/js";
import globals from "globals";

export default [
    js.configs.recommended,
    {
        files: ["web/**/*.js"],
        languageOptions: { sourceType: "script", globals: { ...globals.browser, wasiShim: "readonly" } },
    },
    { files: ["**/*.mjs"], languageOptions: { sourceType: "module", globals: globals.node } },
    { files: ["**/*.cjs"], languageOptions: { sourceType: "commonjs", globals: globals.node } },
];
