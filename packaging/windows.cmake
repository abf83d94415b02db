# Installed on Windows, side by side with the programs: the manual page as
# HTML, which a browser opens; the licence; and the notices of what is
# linked into the programs.
find_program(MANDOC mandoc REQUIRED)
add_custom_command(OUTPUT stripsum-manual.html
    COMMAND ${MANDOC} -Thtml ${PROJECT_BINARY_DIR}/docs/stripsum.1 > stripsum-manual.html
    DEPENDS ${PROJECT_BINARY_DIR}/docs/stripsum.1
    VERBATIM)
add_custom_command(OUTPUT NOTICES.txt
    COMMAND ${PYTHON3} ${STRIPSUM_BOM_SCRIPT} notices --sources=${PROJECT_SOURCE_DIR}/packaging/embedded-sources ${STRIPSUM_BOM} "stripsum.exe and stripsum-2.exe"
        "Besides these, the programs load only DLLs that are part of Windows." > NOTICES.txt
    DEPENDS ${STRIPSUM_BOM_SCRIPT} ${STRIPSUM_BOM} ${PROJECT_SOURCE_DIR}/packaging/embedded-sources
    VERBATIM)
add_custom_target(packaging_files ALL
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/stripsum-manual.html ${CMAKE_CURRENT_BINARY_DIR}/NOTICES.txt)

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/stripsum-manual.html ${CMAKE_CURRENT_BINARY_DIR}/NOTICES.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
