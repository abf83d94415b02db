# shellcheck shell=bash
# Sourced by the test scripts that take options of the form --NAME=VALUE:
#
#   take_options NAME... -- ARGUMENT...
#
# reads the options at the start of the ARGUMENTs: each --NAME=VALUE sets
# the variable NAME, its dashes made underscores, to VALUE.  They end at
# the first argument that is not one, or after a lone --.  What follows is
# left in the array operands.  An option not among the NAMEs ends the
# script with status 2.
#
# Before the call a script gives each option that may be left out its
# default, and declares the others (declare NAME, which sets nothing), so
# that the linter knows them and one not given stops the script where it
# is used (set -u).
take_options() {
    local accepted=() name
    while [[ $1 != -- ]]; do
        accepted+=("$1")
        shift
    done
    shift
    while (($# > 0)) && [[ $1 == --* ]]; do
        if [[ $1 == -- ]]; then
            shift
            break
        fi
        name=${1%%=*}
        name=${name#--}
        if [[ $1 != *=* || " ${accepted[*]} " != *" $name "* ]]; then
            echo "$(basename "$0"): unknown option $1; it takes ${accepted[*]/#/--}" >&2
            exit 2
        fi
        printf -v "${name//-/_}" '%s' "${1#*=}"
        shift
    done
    # shellcheck disable=SC2034 # read by the script that sources this file
    operands=("$@")
}
