#!/bin/sh
# Fails when a weak stand-in and the real definition of one function or table
# are both in the libraries: the linker may keep the stand-in and never pull
# the real one from the archive.
set -eu
shadowed=$(nm --defined-only "$@" 2>/dev/null | awk '
    $2 == "W" || $2 == "V" { weak[$3] = 1 }
    $2 == "T" || $2 == "R" || $2 == "D" { strong[$3] = 1 }
    END { for (s in weak) if (s in strong) print "stand-in shadows its owner: " s }')
if [ -n "$shadowed" ]; then
    echo "$shadowed" | c++filt
    exit 1
fi
