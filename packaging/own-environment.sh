# shellcheck shell=bash
# The environment the packaging tools run in, the release's own: the
# caller's PATH, to find the tools, and nothing else of the caller's, so
# that no variable (CXXFLAGS, DEB_BUILD_OPTIONS, DPKG_DEB_COMPRESSOR_TYPE,
# ZIPOPT, GZIP, TAR_OPTIONS, a HOME with an .rpmmacros, a locale, a time
# zone, a git configuration, a umask, ...) changes what they make.  What
# a tool needs besides is given as NAME=VALUE before it:
#
#   own_environment [NAME=VALUE...] COMMAND...
#
# Needs work, a folder without blanks for HOME and TMPDIR; takes
# release_time, where set, as SOURCE_DATE_EPOCH.  git reads no
# configuration but the repository's.
# What the script that sources this writes, the tools and its own
# redirections, is read by all, as a package's files are.
umask 022
# shellcheck disable=SC2154 # work and release_time are the caller's
own_environment() {
    mkdir -p "$work/home"
    env -i PATH="$PATH" HOME="$work/home" TMPDIR="$work" LC_ALL=C.UTF-8 TZ=UTC0 GIT_CONFIG_NOSYSTEM=1 \
        ${release_time:+SOURCE_DATE_EPOCH="$release_time"} "$@"
}
