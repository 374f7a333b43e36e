#!/bin/sh
# Fails when README.md or a page of docs/ names a path of the tree, in
# backticks or as a link, that is not there. A name in backticks is looked for
# as the end of a path of the tree (a bare file name anywhere, "in/CMD.TXT"
# within any folder); "*" and "<name>" match any part of one name. The build
# folders (build/, build-*/) are made by the build and not looked at, nor are
# absolute paths and names that begin with "~" or "$"; a file that the
# configure step makes from "<name>.in" counts as present.
set -eu
cd "$1"
tree=$(find . \( -path ./.git -o -path ./build -o -path './build-*' \) -prune -o -print | sed 's#^\./##')

out=$(for page in README.md docs/*.md; do
    # Link targets, from the page's folder.
    dir=$(dirname "$page")
    tr '\n' ' ' < "$page" | grep -o '\]([^)]*)' | sed 's/^](//; s/)$//; s/#.*//' |
        grep -Ev '^(https?:|mailto:|$)' | sort -u | while read -r target; do
            [ -e "$dir/$target" ] || echo "$page: link to a missing path: $target"
        done
    # Every token of a backtick span (spans run over line ends; indented code
    # blocks are commands and left out) that reads as a name of the tree: a
    # lower-case first folder and a "/", or a file name with an extension of
    # the tree ("name.*" for a source and its header).
    printf '%s\n' "$tree" | awk -v page="$page" '
        FNR == NR { entry[++entries] = $0; next }
        !/^    / { text = text $0 " " }
        function regex(glob,    r, i, c) {
            r = ""
            for (i = 1; i <= length(glob); i++) {
                c = substr(glob, i, 1)
                if (c == "*") r = r "[^/]*"
                else if (index(".+?()[]{}^$|\\", c)) r = r "\\" c
                else r = r c
            }
            return "(^|/)" r "(\\.in)?$"
        }
        END {
            m = split(text, parts, "`")
            for (i = 2; i <= m; i += 2) {
                span = parts[i]
                gsub(/<[^<>]*>/, "*", span)
                k = split(span, tokens, /[ \t]+/)
                for (j = 1; j <= k; j++) {
                    t = tokens[j]
                    gsub(/^["\047(]+|["\047),;:]+$/, "", t)
                    if (t ~ /^(\/|~|\$|build\/|build$|build-)/) continue
                    if (t ~ /\//) {
                        if (t !~ /^[a-z_.*][a-z0-9_.*-]*(\/[A-Za-z0-9_.*+-]*)*$/) continue
                    } else if (t !~ /^[A-Za-z0-9_*-]+\.(cpp|h|inc|sh|md|tsv|txt|dict|cmake|py|in)$/ &&
                               t !~ /^[a-z0-9_*][a-z0-9_*-]*\.\*$/) {
                        continue
                    }
                    if (t in seen) continue
                    seen[t] = 1
                    name = t
                    sub(/\/$/, "", name)
                    r = regex(name)
                    found = 0
                    for (e = 1; e <= entries && !found; e++)
                        if (entry[e] ~ r) found = 1
                    if (!found) print page ": no such path in the tree: " t
                }
            }
        }' - "$page"
done)
if [ -n "$out" ]; then
    printf '%s\n' "$out"
    exit 1
fi
