#!/bin/sh
# Fails when a file of a lower layer includes a header of a layer above it:
# common/ includes only common/, confdb/ only common/ and confdb/, cli/ only
# common/, confdb/ and cli/ besides the handler fragments of the subsystems
# that cli/session.h takes into the session class.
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
out=$( (check common 'common'; check confdb 'common|confdb';
        check cli 'common|confdb|cli' | grep -Ev '^cli/session\.h:[0-9]+:#include "[a-z_/]+\.inc"$') || true)
if [ -n "$out" ]; then
    echo "$out"
    bad=1
fi
exit $bad
