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
set -eu
if [ $# -ne 2 ]; then
    echo "usage: $0 <build folder> <output folder>" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
out=$(cd "$2" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$build/packaging/package.env" ]; then
    echo "$0: $build is not a configured build folder" >&2
    exit 1
fi
. "$build/packaging/package.env"
pkg=$ZVK_PACKAGE_NAME
version=$ZVK_VERSION-$ZVK_DEB_REVISION
arch=$(dpkg --print-architecture)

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
# The entry's date is that of the commit built, or the time of packing
# outside a git checkout.
date=$(git -C "$src" log -1 --format=%cD 2>/dev/null) || date=$(date -R)
[ -n "$date" ] || date=$(date -R)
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
size=$(du -sk "$root" | cut -f1)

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
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

deb=$out/${pkg}_${version}_${arch}.deb
dpkg-deb --root-owner-group "-Z${ZVK_DEB_COMPRESS:-xz}" --build "$root" "$deb" >/dev/null
echo "$deb"
