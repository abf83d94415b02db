#!/usr/bin/env bash
# Draws docs/areas.svg: the area stripsum and stripsum-2 print for every
# width d from 1 to the right bound, against the exact area under y = x^2
# over that span (both from tests/reference_area.py).  Runs the programs
# found on the PATH.
#
#   docs/plot-areas.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for program in stripsum stripsum-2; do
    command -v "$program" >/dev/null || { echo "plot-areas: $program is not on the PATH" >&2; exit 1; }
done
command -v gnuplot >/dev/null || { echo "plot-areas: gnuplot not found (apt-get install gnuplot-nox)" >&2; exit 1; }

bound=$("$here/../tests/reference_area.py" bound)
exact=$("$here/../tests/reference_area.py" exact)
# The exact area in millions and in words, and the top of the y axis: the
# largest area, stripsum's one rectangle of height (bound - 1)^2, rounded
# up to 25 million.
read -r exact_millions exact_words top < <(python3 -c "from fractions import Fraction
exact = Fraction('$exact')
print(f'{float(exact) / 1e6:g} {round(exact):,} {-(-($bound - 1) ** 3 // 25_000_000) * 25}')")
data=$(mktemp)
trap 'rm -f "$data"' EXIT
# Columns: width, stripsum's area, stripsum-2's area, 1 where the width divides the bound.
for ((d = 1; d <= bound; d++)); do
    loop=$(printf %d "$d" | stripsum)
    formula=$(printf %d "$d" | stripsum-2)
    printf '%d %d %d %d\n' "$d" "$loop" "$formula" "$((bound % d == 0))"
done >"$data"

gnuplot <<GNUPLOT
set terminal svg size 960,600 fixed font "Helvetica,13" background rgb "white"
set output "$here/areas.svg"
set title "Left-edge rectangle sums under y = x^{2} from 0 to $bound"
set xlabel "strip width d (logarithmic)"
set ylabel "area (millions)"
set logscale x
set xrange [1:$bound]
set yrange [0:$top]
set xtics (1, 2, 5, 10, 20, 50, 100, 200, $bound)
set grid xtics ytics lc rgb "#dddddd"
set key top left box opaque
set arrow from 1,$exact_millions to $bound,$exact_millions nohead dashtype 2 lw 2 lc rgb "#333333"
set label "exact area $exact_words" at 1.15,$exact_millions + 6 textcolor rgb "#333333"
plot "$data" using 1:(\$2 / 1e6) with points pt 7 ps 0.45 lc rgb "#d62728" title "stripsum (loop: counts the overhanging last rectangle)", \
     "$data" using 1:(\$3 / 1e6) with points pt 7 ps 0.45 lc rgb "#1f77b4" title "stripsum-2 (formula: whole rectangles only)", \
     "$data" using 1:(\$4 == 1 ? \$2 / 1e6 : 1/0) with points pt 6 ps 1.3 lw 1.5 lc rgb "#000000" title "divisors of $bound, where both agree"
GNUPLOT
