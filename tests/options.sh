# Sourced by the test scripts that take options of the form --NAME=VALUE:
#
#   take_options NAME... -- ARGUMENT...
#
# reads the options at the start of the ARGUMENTs: each --NAME=VALUE sets
# the variable NAME, its dashes made underscores, to VALUE.  They end at
# the first argument that is not one, or after a lone --.  What follows is
# left in the array operands.  An option not among the NAMEs ends the
# script with status 2.
take_options() {
    local known=() name
    while [[ $1 != -- ]]; do
        known+=("$1")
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
        if [[ $1 != *=* || " ${known[*]} " != *" $name "* ]]; then
            echo "$(basename "$0"): unknown option $1; it takes ${known[*]/#/--}" >&2
            exit 2
        fi
        printf -v "${name//-/_}" '%s' "${1#*=}"
        shift
    done
    operands=("$@")
}
