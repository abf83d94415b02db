# Installed for WASI, side by side with the two modules: the launcher that
# runs them with Node.js, the web page that runs them in a browser (made in
# web/, which holds its parts), the licence, and the notices of what is
# linked into the modules and of what the page bundles.
add_custom_command(OUTPUT NOTICES.txt
    COMMAND ${PYTHON3} ${STRIPSUM_BOM_SCRIPT} notices --sources=${PROJECT_SOURCE_DIR}/packaging/embedded-sources --node-modules=${STRIPSUM_BUNDLED_MODULES} ${STRIPSUM_BOM}
        "stripsum.wasm and stripsum-2.wasm" > NOTICES.txt
    DEPENDS ${STRIPSUM_BOM_SCRIPT} ${STRIPSUM_BOM} ${PROJECT_SOURCE_DIR}/packaging/embedded-sources
    VERBATIM)
add_custom_target(packaging_files ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/NOTICES.txt)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/NOTICES.txt ${STRIPSUM_PAGE} wasi-run.mjs DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
