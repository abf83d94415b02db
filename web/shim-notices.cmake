# Writes the notice of the WASI shim the web page carries: its name,
# version and licence as its package states them, and the licence text it
# is used under here.
#
#   cmake -DPACKAGE=FOLDER -DOUTPUT=FILE -P shim-notices.cmake
file(READ ${PACKAGE}/package.json manifest)
string(JSON name GET "${manifest}" name)
string(JSON version GET "${manifest}" version)
string(JSON licence GET "${manifest}" license)
if(NOT licence MATCHES "(^|[ (])MIT([ )]|$)")
    message(FATAL_ERROR "${name} ${version} is no longer offered under MIT, but under ${licence}: "
                        "its notice must be written again")
endif()
file(READ ${PACKAGE}/LICENSE-MIT text)
file(WRITE ${OUTPUT} "\n\n==== ${name} ${version} (npm registry) ====\n\n"
    "stripsum.html carries it, bundled into the page's script.  It is offered\n"
    "under ${licence}; it is used here under MIT:\n\n${text}")
