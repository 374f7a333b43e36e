#!/bin/sh
# The manual pages against the programs and the linter.
#   man_pages_check.sh options <config> <fardox> <folder of the pages>
#     every option that "<program> -?" lists heads an item of OPTIONS in the
#     program's page, as mandoc renders it
#   man_pages_check.sh lint <folder of the pages>
#     mandoc -T lint finds nothing in either page, down to its style notes
#   man_pages_check.sh examples <config> <fardox> <folder of the pages>
#     the command lines of each page's EXAMPLES, as mandoc renders them, run
#     with sh in a scratch folder, in order, and do what the page says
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

# The indented blocks of the EXAMPLES section of a page, as mandoc renders
# it for a terminal, each into a file of folder $2 (block1, block2, ...).
# Prints one word a block: "command" when each of its lines is set in bold
# (what the reader types), "text" when none is (a file's content).
example_blocks_of() {
    bs=$(printf '\b')
    mandoc -T utf8 -O width=200 "$1" |
        LC_ALL=C.UTF-8 sed -e "/$bs/s/^/B /" -e "/$bs/!s/^/P /" -e "s/.$bs//g" |
        awk -v dir="$2" '
        { kind = substr($0, 1, 1); line = substr($0, 3) }
        line ~ /^[A-Z][A-Z ]*$/ { on = line == "EXAMPLES"; next }
        !on { next }
        line ~ /^              / {
            if (!inside) { n++; inside = 1; bold[n] = plain[n] = 0 }
            if (kind == "B") bold[n]++; else plain[n]++
            print substr(line, 15) > (dir "/block" n)
            next
        }
        { inside = 0 }
        END {
            for (i = 1; i <= n; i++)
                print (plain[i] == 0 ? "command" : bold[i] == 0 ? "text" : "mixed")
        }'
}

# The lines that config ran from its command file, as its output file shows
# them after the prompts; a masked password's stars made three.
commands_run() {
    tr -d '\r' < "$1" | sed -n 's/^\[[0-9:]*\] MORVEK_ZVK://p' | sed 's/PWD:\*\**/PWD:***/'
}

examples() {
    config=$1 fardox=$2 pages=$3
    work=$(mktemp -d "${TMPDIR:-/tmp}/zvk_examples.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    mkdir "$work/config" "$work/fardox" "$work/run" "$work/home"
    PATH=$(cd "$(dirname "$config")" && pwd):$(cd "$(dirname "$fardox")" && pwd):$PATH
    HOME=$work/home
    export PATH HOME
    unset XDG_CONFIG_HOME
    run=$work/run
    failed=0
    fail() { echo "$*"; failed=1; }
    # Runs block $1 with sh in the scratch folder, stdin from $2; its output
    # in $1.log.
    run_block() {
        if ! (cd "$run" && sh -e "$1") < "$2" > "$1.log" 2>&1; then
            echo "the example failed:"
            cat "$1"
            echo "its output:"
            cat "$1.log"
            exit 1
        fi
    }

    blocks=$(example_blocks_of "$pages/config.1" "$work/config" | tr '\n' ' ')
    if [ "$blocks" != "command command " ]; then
        echo "EXAMPLES of config.1: blocks $blocks, expected: the interactive edit, the command file"
        exit 1
    fi

    # The interactive edit: the one change is its folder, /home/me/sites,
    # which becomes a scratch folder; the standard input gives EXIT.
    if ! grep -q '/home/me/sites' "$work/config/block1"; then
        echo "the first example of config.1 names no /home/me/sites:"
        cat "$work/config/block1"
        exit 1
    fi
    mkdir "$run/sites"
    sed "s|/home/me/sites|$run/sites|g" "$work/config/block1" > "$work/config/edit"
    printf 'EXIT\n' > "$work/keys"
    run_block "$work/config/edit" "$work/keys"
    [ -s "$run/sites/SITE1.CFG" ] || fail "config example 1 made no sites/SITE1.CFG"
    # Its window settings, with the folders made private.
    [ -f "$HOME/.config/zvk/config.ini" ] || fail "config example 1 wrote no ~/.config/zvk/config.ini"
    for folder in "$HOME/.config" "$HOME/.config/zvk"; do
        mode=$(stat -c %a "$folder" 2>/dev/null || echo none)
        [ "$mode" = 700 ] || fail "config example 1 left $folder with mode $mode, not 700"
    done

    # The command file: bob added, listed and saved, nothing else run.
    run_block "$work/config/block2" /dev/null
    out=$run/FIRST.OUT
    if [ ! -f "$out" ]; then
        fail "config example 2 wrote no FIRST.OUT"
    else
        expected="A USER:bob PWD:*** CP-LEVEL:ADMIN
D USER
SAVE CONF
EXIT"
        [ "$(commands_run "$out")" = "$expected" ] || fail "config example 2 ran:
$(commands_run "$out")
expected:
$expected"
        for line in 'COMMAND EXECUTED ' 'SAVE EXECUTED'; do
            tr -d '\r' < "$out" | grep -qxF "$line" || fail "FIRST.OUT has no line '$line'"
        done
        tr -d '\r' < "$out" | grep -q '^bob ' || fail "the D USER listing of FIRST.OUT has no bob"
    fi
    # What was saved: a new start lists bob.
    printf 'D USER\nEXIT\n' > "$work/list.txt"
    (cd "$run" && config -dcs -i"$work/list.txt" -o"$work/list.out") > /dev/null 2>&1 ||
        fail "config could not list the users of the saved DAVODIR.CFG"
    tr -d '\r' < "$work/list.out" | grep -q '^bob ' || fail "the saved DAVODIR.CFG holds no bob"

    blocks=$(example_blocks_of "$pages/fardox.1" "$work/fardox" | tr '\n' ' ')
    if [ "$blocks" != "command text command " ]; then
        echo "EXAMPLES of fardox.1: blocks $blocks, expected: build and list, the list of files, extract"
        exit 1
    fi
    # The page's list of files packs the DAVODIR.CFG of config example 2.
    cp "$work/fardox/block2" "$run/FARDOX.XML"
    run_block "$work/fardox/block1" /dev/null
    [ -f "$run/ZVK.PKG" ] || fail "fardox example 1 made no ZVK.PKG"
    size=$(wc -c < "$run/DAVODIR.CFG" | tr -d ' ')
    grep -Eq "^ DAVODIR\.CFG +0 +$size " "$work/fardox/block1.log" ||
        fail "fardox -l listed no DAVODIR.CFG of type 0 and $size bytes:
$(cat "$work/fardox/block1.log")"
    # site1.pkg is that package; out holds a file of the same name.
    cp "$run/ZVK.PKG" "$run/site1.pkg"
    mkdir "$run/out"
    echo old > "$run/out/DAVODIR.CFG"
    run_block "$work/fardox/block3" /dev/null
    cmp -s "$run/out/DAVODIR.CFG" "$run/DAVODIR.CFG" || fail "fardox example 3 did not extract DAVODIR.CFG into out"
    exit $failed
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
examples)
    examples "$2" "$3" "$4"
    ;;
*)
    echo "usage: $0 options <config> <fardox> <pages> | lint <pages> | examples <config> <fardox> <pages>"
    exit 2
    ;;
esac
