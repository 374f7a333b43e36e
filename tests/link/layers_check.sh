#!/bin/sh
# Fails when a file of a lower layer includes a header of a layer above it:
# common/ includes only common/, confdb/ only common/ and confdb/.
set -eu
root="$1"
bad=0
check() {
    folder="$1"
    allowed="$2"
    for f in $(find "$root/$folder" -name '*.h' -o -name '*.cpp' -o -name '*.inc' | sort); do
        grep -n '^#include "' "$f" | grep -Ev "#include \"($allowed)/" | sed "s|^|${f#$root/}:|" || true
    done
}
out=$( (check common 'common'; check confdb 'common|confdb') || true)
if [ -n "$out" ]; then
    echo "$out"
    bad=1
fi
exit $bad
