#!/bin/sh
# Fails when a file of a lower layer includes a header of a layer above it:
# common/ includes only common/, confdb/ only common/ and confdb/, cli/ only
# common/, confdb/ and cli/ besides the handler fragments of the subsystems
# that cli/session.h takes into the session class.
set -eu
root="$1"
bad=0
# One grep over the folder: "file:line:#include ..." of every include that
# names a folder outside the allowed ones.
check() {
    folder="$1"
    allowed="$2"
    (cd "$root" && grep -rn --include='*.h' --include='*.cpp' --include='*.inc' '^#include "' "$folder") |
        grep -Ev "^[^:]+:[0-9]+:#include \"($allowed)/" | sort -t: -k1,1 -k2,2n || true
}
out=$( (check common 'common'; check confdb 'common|confdb';
        check cli 'common|confdb|cli' | grep -Ev '^cli/session\.h:[0-9]+:#include "[a-z_/]+\.inc"$') || true)
if [ -n "$out" ]; then
    echo "$out"
    bad=1
fi
exit $bad
