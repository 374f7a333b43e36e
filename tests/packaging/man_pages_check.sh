#!/bin/sh
# The manual pages against the programs and the linter.
#   man_pages_check.sh options <config> <fardox> <folder of the pages>
#     every option that "<program> -?" lists heads an item of OPTIONS in the
#     program's page, as mandoc renders it
#   man_pages_check.sh lint <folder of the pages>
#     mandoc -T lint finds nothing in either page, down to its style notes
set -eu
command -v mandoc >/dev/null || { echo "mandoc is not installed (Debian package mandoc; make deps installs it)"; exit 1; }

# The options of a usage text: the first word of an item line that reads as
# an option, and the word after its "or" ("-a or -A", "?  or -?").
options_of() {
    "$1" -? | tr -d '\r' | awk '
        { sub(/^ +/, ""); n = split($0, w, / +/) }
        w[1] ~ /^(-[A-Za-z?][A-Za-z]*|\?)$/ { print w[1]; if (n >= 3 && w[2] == "or") print w[3] }'
}

# The words that head the items of the OPTIONS section: a rendered item line
# is indented by 7 and starts with its options, separated by ", ".
option_items_of() {
    bs=$(printf '\b')
    mandoc -T ascii "$1" | sed "s/.$bs//g" | awk '
        /^OPTIONS$/ { on = 1; next }
        /^[A-Z][A-Z ]*$/ { on = 0 }
        on && /^       [^ ]/ {
            line = substr($0, 8)
            if (match(line, /^[^ ,]+(, [^ ,]+)*/)) {
                n = split(substr(line, 1, RLENGTH), w, /, /)
                for (i = 1; i <= n; i++) print w[i]
            }
        }'
}

case "$1" in
options)
    config=$2 fardox=$3 pages=$4
    failed=0
    for program in "$config" "$fardox"; do
        name=$(basename "$program")
        page=$pages/$name.1
        options=$(options_of "$program")
        count=$(printf '%s\n' "$options" | grep -c . || true)
        if [ "$count" -lt 5 ]; then
            echo "$name -? lists $count options: its usage text is not read as it should be"
            failed=1
            continue
        fi
        items=$(option_items_of "$page")
        for option in $options; do
            if ! printf '%s\n' "$items" | grep -qxF -- "$option"; then
                echo "$name: option $option of the usage text heads no item of OPTIONS in $page"
                failed=1
            fi
        done
    done
    exit $failed
    ;;
lint)
    pages=$2
    out=$(mandoc -T lint -W style "$pages/config.1" "$pages/fardox.1" 2>&1) || true
    if [ -n "$out" ]; then
        printf '%s\n' "$out"
        exit 1
    fi
    ;;
*)
    echo "usage: $0 options <config> <fardox> <pages> | lint <pages>"
    exit 2
    ;;
esac
