#!/usr/bin/env bash
# Writes the notices the Windows programs must carry for what is linked into
# them besides our code (whose licence is LICENSE.txt beside them).
#
#   windows-notices.sh MINGW_COPYRIGHT > NOTICES.txt
set -euo pipefail
mingw_copyright=$1
[[ -s $mingw_copyright ]] || { echo "windows-notices: no $mingw_copyright" >&2; exit 1; }

cat <<'HEADER'
stripsum.exe and stripsum-2.exe are linked with code that is not ours:

- the start-up code and C runtime glue of mingw-w64, whose licence asks
  that every copy in binary form carry its notices: they follow, as
  Debian's mingw-w64 package states them;
- run-time routines and the stack protector from GCC (libgcc, libssp),
  under the GPL version 3 with the GCC Runtime Library Exception, which
  places no conditions on programs compiled with GCC that contain them.

Besides these, the programs load only DLLs that are part of Windows.

HEADER
cat "$mingw_copyright"
