#!/bin/sh
# An install of this build into a scratch root, as make install makes it
# (cmake --install with a DESTDIR), and its uninstall, as make uninstall
# makes it (packaging/uninstall.cmake): the install puts exactly the two
# programs of this build, their pages and the README under the prefix; an
# uninstall with another DESTDIR or PREFIX removes nothing; the uninstall
# removes what was installed and the folders the install made, and leaves
# a folder and a file that were there before.
#   install_check.sh <build folder> <source folder> <config> <fardox>
set -eu
build=$1 src=$2 config=$3 fardox=$4
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zvk_install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
stage=$scratch/stage
prefix=/usr/local
failed=0
fail() { echo "$*"; failed=1; }
files_of() { (cd "$1" && find . ! -type d | LC_ALL=C sort); }
uninstall() {
    cmake -DBUILD_DIR="$build" -DDESTDIR="$1" -DPREFIX="$2" -P "$src/packaging/uninstall.cmake"
}

# What was there before: an empty folder of pages and a file of another.
mkdir -p "$stage$prefix/share/man/man1"
echo other > "$stage$prefix/share/other.txt"
before=$(cd "$scratch" && find . | LC_ALL=C sort)

# Installed twice over, as a second make install does.
for round in 1 2; do
    DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
done
expected="./bin/config
./bin/fardox
./share/doc/zvk-config-tools/README.md
./share/man/man1/config.1
./share/man/man1/fardox.1
./share/other.txt"
[ "$(files_of "$stage$prefix")" = "$expected" ] || fail "installed files:
$(files_of "$stage$prefix")
expected:
$expected"
[ "$(find "$stage" ! -path "$stage$prefix/*" ! -type d)" = "" ] || fail "files outside the prefix: $(find "$stage" ! -path "$stage$prefix/*" ! -type d)"
cmp -s "$config" "$stage$prefix/bin/config" || fail "bin/config is not the program this build made"
cmp -s "$fardox" "$stage$prefix/bin/fardox" || fail "bin/fardox is not the program this build made"
for page in config.1 fardox.1; do
    cmp -s "$src/docs/man/$page" "$stage$prefix/share/man/man1/$page" || fail "man1/$page is not docs/man/$page"
done
cmp -s "$src/README.md" "$stage$prefix/share/doc/zvk-config-tools/README.md" || fail "the README installed is not README.md"
for program in config fardox; do
    [ -x "$stage$prefix/bin/$program" ] || fail "bin/$program is not executable"
done

# Another DESTDIR, another PREFIX: refused, nothing removed.
installed=$(cd "$scratch" && find . | LC_ALL=C sort)
for wrong in "$scratch/other $prefix" "$stage /usr"; do
    set -- $wrong
    if uninstall "$1" "$2" >/dev/null 2>&1; then
        fail "an uninstall with DESTDIR $1 and PREFIX $2 was not refused"
    fi
    [ "$(cd "$scratch" && find . | LC_ALL=C sort)" = "$installed" ] ||
        fail "an uninstall with DESTDIR $1 and PREFIX $2 changed the files"
done

uninstall "$stage" "$prefix" >/dev/null
after=$(cd "$scratch" && find . | LC_ALL=C sort)
[ "$after" = "$before" ] || fail "after the uninstall:
$after
expected what was there before:
$before"
[ ! -e "$build/install_manifest.txt" ] || fail "install_manifest.txt was kept"
out=$(uninstall "$stage" "$prefix" 2>&1) || fail "a second uninstall failed: $out"
exit $failed
