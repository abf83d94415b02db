# stripsum_npm_packages(TEST FIXTURE FOLDER PACKAGE_DIR) adds TEST, which
# installs into FOLDER the npm packages that PACKAGE_DIR's package-lock.json
# pins, at their versions and with their integrity, as the fixture FIXTURE
# for the tests that use them.  Optional packages and install scripts are
# left out: no test needs them.  npm's cache is kept in FOLDER, so that no
# HOME is needed.
function(stripsum_npm_packages test fixture folder package_dir)
    find_program(NPM npm REQUIRED)
    add_test(NAME ${test}
        COMMAND sh -c "mkdir -p \"$1\" && cp \"$2/package.json\" \"$2/package-lock.json\" \"$1/\" &&
            cd \"$1\" && npm ci --cache=\"$1/npm-cache\" --omit=optional --ignore-scripts --no-audit --no-fund --loglevel=error"
            ${test} ${folder} ${package_dir})
    set_tests_properties(${test} PROPERTIES FIXTURES_SETUP ${fixture})
endfunction()
