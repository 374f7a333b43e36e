#!/bin/sh
# The Debian package packed from this build (packaging/make_deb.sh, as make
# deb packs it, uncompressed to spare the test's time): its name, its fields
# (the version both programs print, this machine's architecture, Depends as
# dpkg-shlibdeps finds them), exactly the files it holds with their owners and
# modes, its md5sums, copyright and changelog; packed again with another
# umask, locale and time zone, the same bytes, every member dated the last
# commit; then, unpacked into a scratch root, both programs run from there on
# a new configuration and a package.
#   deb_check.sh <build folder> <source folder> <config> <fardox>
set -eu
build=$1 src=$2 config=$3 fardox=$4
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zvk_deb.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "$*"; failed=1; }
pkg=zvk-config-tools

version=$("$config" -? | tr -d '\r' | sed -n 's/^ - .* - Ver\. \([^ ]*\) - Build .*/\1/p')
fardox_version=$("$fardox" -? | tr -d '\r' | sed -n 's/^ - ZVK package maker - V\([^ ]*\) - .*/\1/p')
if [ -z "$version" ] || [ "$version" != "$fardox_version" ]; then
    echo "config reports version '$version', fardox '$fardox_version'"
    exit 1
fi
arch=$(dpkg --print-architecture)

# The package's date: that of the last commit, or outside a git checkout
# the one given.
if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$src" && pwd -P)" ]; then
    epoch=$(git -C "$src" log -1 --format=%ct)
    unset SOURCE_DATE_EPOCH
else
    epoch=1700000000
    export SOURCE_DATE_EPOCH=$epoch
fi
pack() {
    mkdir "$scratch/$1"
    (umask "$2"; LC_ALL=$3 TZ=$4 ZVK_DEB_COMPRESS=none sh "$src/packaging/make_deb.sh" "$build" "$scratch/$1")
}
deb=$(pack out 022 C.UTF-8 UTC)
[ "$deb" = "$scratch/out/${pkg}_$version-1_$arch.deb" ] || { echo "package made: $deb"; exit 1; }
[ "$(ls "$scratch/out")" = "$(basename "$deb")" ] || fail "the output folder holds: $(ls "$scratch/out")"
again=$(pack again 027 POSIX Asia/Tokyo)
cmp "$deb" "$again" || fail "packed twice from one build, the packages differ"
stamp=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
for part in --fsys-tarfile --ctrl-tarfile; do
    dates=$(dpkg-deb "$part" "$deb" | TZ=UTC tar -tv --full-time | awk '{ print $4, $5 }' | sort -u)
    [ "$dates" = "$stamp" ] || fail "dpkg-deb $part: members dated $dates, not $stamp"
done
dates=$(TZ=UTC LC_ALL=C ar tv "$deb" | awk '{ print $4, $5, $6, $7 }' | sort -u)
[ "$dates" = "$(LC_ALL=C date -u -d "@$epoch" '+%b %-d %H:%M %Y')" ] || fail "ar members dated $dates, not $stamp"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = "$pkg" ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version-1" ] || fail "Version: $(field Version), the programs report $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture), not $arch"
field Maintainer | grep -qx '[^<]* <[^>]*@[^>]*>' || fail "Maintainer: $(field Maintainer)"
field Installed-Size | grep -qx '[1-9][0-9]*' || fail "Installed-Size: $(field Installed-Size)"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for library in libc6 libstdc++6 libucl1; do
    printf '%s\n' "$depends" | grep -q "\(^\|, \)$library (>= [^)]*)" || fail "Depends lacks $library: $depends"
done

contents=$(dpkg-deb --contents "$deb" | awk '{ print $1, $2, $6 }' | LC_ALL=C sort -k3)
d='drwxr-xr-x root/root' x='-rwxr-xr-x root/root' f='-rw-r--r-- root/root'
doc=./usr/share/doc/$pkg
expected="$d ./
$d ./usr/
$d ./usr/bin/
$x ./usr/bin/config
$x ./usr/bin/fardox
$d ./usr/share/
$d ./usr/share/doc/
$d $doc/
$f $doc/README.md
$f $doc/changelog.Debian.gz
$f $doc/copyright
$d ./usr/share/lintian/
$d ./usr/share/lintian/overrides/
$f ./usr/share/lintian/overrides/$pkg
$d ./usr/share/man/
$d ./usr/share/man/man1/
$f ./usr/share/man/man1/config.1.gz
$f ./usr/share/man/man1/fardox.1.gz"
[ "$contents" = "$expected" ] || fail "contents:
$contents
expected:
$expected"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$scratch/control"
(cd "$root" && md5sum --check --quiet "$scratch/control/md5sums") || fail "md5sums do not match the files"
cmp -s "$src/packaging/copyright" "$root/$doc/copyright" || fail "copyright is not packaging/copyright"
cmp -s "$src/README.md" "$root/$doc/README.md" || fail "the README packed is not README.md"
for page in config fardox; do
    gzip -dc "$root/usr/share/man/man1/$page.1.gz" | cmp -s "$src/docs/man/$page.1" - ||
        fail "$page.1.gz is not docs/man/$page.1"
done
changelog=$(gzip -dc "$root/$doc/changelog.Debian.gz")
[ "$(printf '%s\n' "$changelog" | head -n 1)" = "$pkg ($version-1) unstable; urgency=medium" ] ||
    fail "changelog: $changelog"
[ "$(printf '%s\n' "$changelog" | tail -n 1)" = " -- $(field Maintainer)  $(LC_ALL=C date -u -R -d "@$epoch")" ] ||
    fail "changelog's trailer: $changelog"

# The programs of the package, on a new configuration and a package of it.
run=$scratch/run
mkdir "$run"
cd "$run"
printf 'SAVE CONF\nEXIT\n' > CMD.TXT
"$root/usr/bin/config" -cc -dcs -iCMD.TXT -oOUT.TXT >/dev/null || fail "config ended with $?"
sed 's/^\[[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\]/[hh:mm:ss]/' OUT.TXT | cmp -s "$here/expected/config_session.out" - ||
    fail "config's output file differs from expected/config_session.out"
printf '<zvkpckcfg>\n  <file type="0">DAVODIR.CFG</file>\n</zvkpckcfg>\n' > FARDOX.XML
"$root/usr/bin/fardox" -a -y > CREATE.OUT || fail "fardox -a ended with $?"
cmp -s "$here/expected/fardox_create.out" CREATE.OUT || fail "fardox -a printed: $(cat CREATE.OUT)"
"$root/usr/bin/fardox" -x -y -dEXTRACTED > EXTRACT.OUT || fail "fardox -x ended with $?"
cmp -s "$here/expected/fardox_extract.out" EXTRACT.OUT || fail "fardox -x printed: $(cat EXTRACT.OUT)"
cmp -s DAVODIR.CFG EXTRACTED/DAVODIR.CFG || fail "the file extracted from the package is not the configuration packed"
exit $failed
