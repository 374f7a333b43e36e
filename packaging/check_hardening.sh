#!/bin/sh
# Checks that programs carry the hardening of a Debian package build, as
# hardening-check reads it from the ELF file: PIE, stack protector, fortified
# functions, RELRO and immediate binding.
#   packaging/check_hardening.sh <program>...
set -eu
[ $# -gt 0 ] || { echo "usage: $0 <program>..." >&2; exit 2; }
failed=0
for program in "$@"; do
    if ! header=$(readelf -h "$program" 2>&1); then
        echo "$program: not an ELF file: $header"
        failed=1
        continue
    fi
    dynamic=$(readelf -d "$program")
    segments=$(readelf -l -W "$program")
    symbols=$(readelf --dyn-syms -W "$program" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }')
    missing=""
    printf '%s\n' "$header" | grep -q 'Type: *DYN' && printf '%s\n' "$dynamic" | grep -q 'FLAGS_1.* PIE' ||
        missing="$missing PIE"
    printf '%s\n' "$symbols" | grep -qx '__stack_chk_fail' || missing="$missing stack-protector"
    printf '%s\n' "$symbols" | grep -v '^__stack_chk_fail$' | grep -q '^__.*_chk$' || missing="$missing fortify"
    printf '%s\n' "$segments" | grep -q 'GNU_RELRO' || missing="$missing RELRO"
    printf '%s\n' "$dynamic" | grep -Eq '\(FLAGS\).*BIND_NOW|FLAGS_1.* NOW' || missing="$missing BIND_NOW"
    if [ -n "$missing" ]; then
        echo "$program lacks:$missing"
        failed=1
    else
        echo "$program: PIE, stack protector, fortify, RELRO, BIND_NOW"
    fi
done
exit $failed
