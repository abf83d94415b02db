# Installed for WASI, side by side with the two modules: the launcher that
# runs them with Node.js, the web page that runs them in a browser, the
# licence, and the notices of what is linked into the modules and of what
# the page carries besides (both made in web/, which holds the page's
# parts).
add_custom_target(packaging_files ALL DEPENDS ${STRIPSUM_EMBEDDED_LIST})
install(FILES ${PROJECT_BINARY_DIR}/web/NOTICES.txt ${PROJECT_BINARY_DIR}/web/stripsum.html wasi-run.mjs
    DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
