#!/bin/sh
# Makes the Debian package of config and fardox from a build folder, without
# building anything: the programs that build made, their manual pages and the
# README are installed with prefix /usr into a scratch root (cmake --install),
# the programs stripped as Debian's tools strip them, the pages and the
# changelog compressed, the copyright file and the lintian overrides added,
# the Depends field computed from the programs by dpkg-shlibdeps, and the root
# packed by dpkg-deb.
#   packaging/make_deb.sh <build folder> <output folder>
# Prints the path of the package. ZVK_DEB_COMPRESS sets dpkg-deb's compressor
# (default xz).
# The package is the same byte for byte wherever and whenever it is packed
# from the same build: every file and archive member is dated
# SOURCE_DATE_EPOCH, by default the time of the last commit of the source
# tree (outside a git checkout, the time of packing); owners, modes, order
# and compression are fixed, and the user's umask, locale and time zone are
# not used.
set -eu
export LC_ALL=C TZ=UTC
unset DPKG_DEB_COMPRESSOR_TYPE DPKG_DEB_COMPRESSOR_LEVEL DPKG_DEB_THREADS_MAX
if [ $# -ne 2 ]; then
    echo "usage: $0 <build folder> <output folder>" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
out=$(cd "$2" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd -P)
if [ ! -f "$build/packaging/package.env" ]; then
    echo "$0: $build is not a configured build folder" >&2
    exit 1
fi
. "$build/packaging/package.env"
pkg=$ZVK_PACKAGE_NAME
version=$ZVK_VERSION-$ZVK_DEB_REVISION
arch=$(dpkg --print-architecture)
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    # Only the commit of this tree, not of a checkout that holds it.
    if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ]; then
        SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct)
    else
        echo "$0: $src is not a git checkout: the package is dated now (set SOURCE_DATE_EPOCH to fix its date)" >&2
        SOURCE_DATE_EPOCH=$(date +%s)
    fi
fi
case $SOURCE_DATE_EPOCH in
''|*[!0-9]*) echo "$0: SOURCE_DATE_EPOCH is not a number of seconds: $SOURCE_DATE_EPOCH" >&2; exit 1 ;;
esac
export SOURCE_DATE_EPOCH

umask 022
work=$(mktemp -d "${TMPDIR:-/tmp}/zvk-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
# dpkg-shlibdeps expects the package's files in debian/<package>.
root=$work/debian/$pkg
DESTDIR=$root cmake --install "$build" --prefix /usr --component programs >/dev/null
for program in config fardox; do
    if [ ! -x "$root/usr/$ZVK_BIN_DIR/$program" ]; then
        echo "$0: $build holds no built $program" >&2
        exit 1
    fi
    strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/$ZVK_BIN_DIR/$program"
done
gzip -9n "$root/usr/$ZVK_MAN_DIR/config.1" "$root/usr/$ZVK_MAN_DIR/fardox.1"
doc=$root/usr/$ZVK_DOC_DIR
install -m 644 "$src/packaging/copyright" "$doc/copyright"
install -D -m 644 "$src/packaging/lintian-overrides" "$root/usr/share/lintian/overrides/$pkg"
date=$(date -R -d "@$SOURCE_DATE_EPOCH")
{
    printf '%s (%s) unstable; urgency=medium\n\n' "$pkg" "$version"
    printf '  * config and fardox %s, packed from the source tree.\n\n' "$ZVK_VERSION"
    printf ' -- %s  %s\n' "$ZVK_DEB_MAINTAINER" "$date"
} | gzip -9n > "$doc/changelog.Debian.gz"

# dpkg-shlibdeps reads the package's names from a debian/control file, and
# takes the folder that holds DEBIAN for the package's root.
mkdir "$root/DEBIAN"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$pkg" "$pkg" > "$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O "-edebian/$pkg/usr/$ZVK_BIN_DIR/config" "-edebian/$pkg/usr/$ZVK_BIN_DIR/fardox" |
    sed -n 's/^shlibs:Depends=//p')
if [ -z "$depends" ]; then
    echo "$0: dpkg-shlibdeps found no libraries" >&2
    exit 1
fi
# Installed-Size as dpkg-gencontrol counts it: each file or link its size in
# KiB rounded up, each folder 1.
size=$(find "$root" -path "$root/DEBIAN" -prune -o \( -type f -o -type l \) -printf '%s\n' -o -printf 'd\n' |
    awk '{ n += $1 == "d" ? 1 : int(($1 + 1023) / 1024) } END { print n }')

cat > "$root/DEBIAN/control" <<CONTROL
Package: $pkg
Version: $version
Architecture: $arch
Maintainer: $ZVK_DEB_MAINTAINER
Installed-Size: $size
Depends: $depends
Section: utils
Priority: optional
Description: offline editor of ZVK appliance configurations, package tool
 config edits the configuration file of a ZVK network appliance
 (DAVODIR.CFG) on a workstation: it loads and checks the file, logs a user
 in as the appliance does, runs the appliance's command language on it and
 writes it back. It talks to no appliance.
 .
 fardox builds, lists and extracts the appliance's package files (ZVK.PKG)
 from an XML list of files.
CONTROL
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
chmod -R u=rwX,go=rX "$root"
find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# dpkg-deb dates the archive's members SOURCE_DATE_EPOCH and sorts them; one
# compressor thread makes the output independent of the machine's processors.
deb=$out/${pkg}_${version}_${arch}.deb
dpkg-deb --root-owner-group "-Z${ZVK_DEB_COMPRESS:-xz}" --threads-max=1 --build "$root" "$deb" >/dev/null
echo "$deb"
