# shellcheck shell=bash
# The environment the packaging tools run in, the release's own: the
# caller's PATH, to find the tools, and nothing else of the caller's, so
# that no variable (CXXFLAGS, DEB_BUILD_OPTIONS, DPKG_DEB_COMPRESSOR_TYPE,
# ZIPOPT, GZIP, TAR_OPTIONS, a HOME with an .rpmmacros, a locale, a time
# zone, ...) changes what they make.  What a tool needs besides is given
# as NAME=VALUE before it:
#
#   own_environment [NAME=VALUE...] COMMAND...
#
# Needs work, a folder without blanks for HOME and TMPDIR, and release_time.
# shellcheck disable=SC2154 # work and release_time are the caller's
own_environment() {
    mkdir -p "$work/home"
    env -i PATH="$PATH" HOME="$work/home" TMPDIR="$work" LC_ALL=C.UTF-8 TZ=UTC0 SOURCE_DATE_EPOCH="$release_time" "$@"
}
