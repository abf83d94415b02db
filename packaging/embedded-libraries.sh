#!/usr/bin/env bash
# Lists what the linker put into each program besides our own code, from
# the map it wrote of the link: every object file, and every archive of
# which it took a member, that lies outside the build tree.  Each is traced
# to the Debian package that holds it and that package's source, since that
# is whose notices the program must carry and which source it is built
# using.  One line per program and file, fields separated by tabs:
#
#   PROGRAM  SOURCE  SOURCE_VERSION  PACKAGE  FILE
#
#   embedded-libraries.sh BUILD_DIR EMBEDDED_SOURCES PROGRAM=LINK_MAP... > list
#
# A file that no package holds stops it, since its notices could not be
# found, and so does a source that EMBEDDED_SOURCES does not name, since
# the licence of what the programs take from it would not be known.
set -euo pipefail
build_dir=$(realpath "$1") sources_table=$2
shift 2

# The package of each file, asked of dpkg once per file.
declare -A owner_of
owner() {
    local file=$1 path owner
    for path in "$(realpath -s "$file")" "$(realpath "$file")"; do
        if owner=$(dpkg-query --search "$path" 2>/dev/null); then
            owner=${owner%%: *}
            owner_of[$file]=${owner%%, *}
            return 0
        fi
    done
    echo "embedded-libraries: no Debian package holds $file, which the link put into the programs;" \
        "its notices cannot be found" >&2
    return 1
}

for program_map in "$@"; do
    program=${program_map%%=*}
    map=${program_map#*=}
    [[ -s $map ]] || { echo "embedded-libraries: no link map $map for $program" >&2; exit 1; }
    # Archives count only where a member was taken; GNU ld also names every
    # archive it merely looked in.
    grep -oE '(^|[[:space:]])(/[^[:space:]():]+\.a\([^)]+\)|/[^[:space:]():]+\.(o|obj)([[:space:]:]|$))' "$map" |
        sed -E 's/^[[:space:]]+//; s/\([^)]*\)$//; s/[[:space:]:]$//' | sort -u |
        while read -r file; do
            [[ $(realpath -m "$file") == "$build_dir"/* ]] && continue
            owner "$file"
            printf '%s\t%s\t%s\n' "$program" "${owner_of[$file]}" "$(realpath -s "$file")"
        done
done | sort -u | while IFS=$'\t' read -r program package file; do
    source=$(dpkg-query --show --showformat='${source:Package}\t${source:Version}' "$package")
    grep -q "^${source%%$'\t'*}"$'\t' "$sources_table" || {
        echo "embedded-libraries: the link put code from ${source%%$'\t'*} ($package) into $program, and" \
            "$sources_table does not say under which licence" >&2
        exit 1
    }
    printf '%s\t%s\t%s\t%s\n' "$program" "$source" "${package%%:*}" "$file"
done
