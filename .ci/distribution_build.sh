#!/usr/bin/env bash
# The source release as its users take it.  Unpacked in an empty folder,
# it must hold the commit's files and nothing else, and the README's
# commands for building from source must pass there.  Then a
# distribution's build of it, as Debian's tools make one: dpkg-buildflags'
# flags with every hardening feature (CPPFLAGS in CXXFLAGS, as debhelper
# passes them), type None, prefix /usr, every test, an install into a
# DESTDIR; the files installed must be those packaging/installed-files.tsv
# lists, and hardening-check must pass on the program.  What is expected
# is read from the release's own files.  Last, a Debian package of it,
# which lintian must find clean.
# Usage: distribution_build.sh SOURCE_RELEASE (build/packages/choicegen-VERSION.tar.gz)
set -euo pipefail
release=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
repository=$(dirname "$here")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# As many jobs as the presets take (CMakePresets.json): the machine may
# be shared.
jobs=4

# The release: one folder, named as the archive, holding what the
# commit tracks, no file more or less.
mkdir "$work/empty"
tar -xzf "$release" -C "$work/empty"
name=$(basename "$release" .tar.gz)
[ "$(ls -A "$work/empty")" = "$name" ] || fail "$release does not hold one folder $name: $(ls -A "$work/empty")"
source=$work/empty/$name
diff <(cd "$source" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) \
     <(git -C "$repository" ls-tree -r --name-only HEAD | LC_ALL=C sort) ||
    fail "$release holds other files than the commit"
echo "$name holds the commit's $(git -C "$repository" ls-tree -r --name-only HEAD | wc -l) files and nothing else"

# The README's commands for building from source, which it shows from
# doc/build-commands.txt, one a line, run in the unpacked folder as they are.
mapfile -t commands <"$source/doc/build-commands.txt"
[ ${#commands[@]} -gt 0 ] || fail "doc/build-commands.txt holds no commands for building from source"
for command in "${commands[@]}"; do
    echo "+ $command"
    (cd "$source" && bash -euo pipefail -c "$command") || fail "the README's $command, in the source release"
done
shopt -s nullglob
results=("$source"/build/*/*-tests.xml)
shopt -u nullglob
[ ${#results[@]} = 0 ] || bash "$here/check_skips.sh" "${results[@]}"

# A distribution's build, in a tree of its own.
build=$work/distribution
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# The flags of a C++ build, each by name.
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CPPFLAGS CXXFLAGS LDFLAGS
level=$(grep -oE -- '-D_FORTIFY_SOURCE=[0-9]+' <<<"$CPPFLAGS" | tail -1 | cut -d= -f2)
[ -n "$level" ] || fail "dpkg-buildflags gives no _FORTIFY_SOURCE: $CPPFLAGS"
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON | tee "$work/configure.log"
# Fortified calls at the distribution's level, said so, and no other
# level given to any compile.
grep -qxF -- "-- Fortified calls in a None build - level $level, as the build's own flags define _FORTIFY_SOURCE" \
    "$work/configure.log" || fail "the configure does not say that fortify is at the flags' level $level"
! grep -oE -- '-D_FORTIFY_SOURCE=[0-9]+' "$build/compile_commands.json" | grep -vxF -- "-D_FORTIFY_SOURCE=$level" ||
    fail "a compile is given another _FORTIFY_SOURCE than the flags' $level"
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" -j"$jobs" --output-on-failure --output-junit "$work/distribution-tests.xml"
bash "$here/check_skips.sh" "$work/distribution-tests.xml"
DESTDIR=$work/installed cmake --install "$build"

# The files installed: the first column of the release's
# packaging/installed-files.tsv, under the prefix.
listed=$source/packaging/installed-files.tsv
[ "$(wc -l <"$listed")" -gt 1 ] || fail "packaging/installed-files.tsv lists no file"
diff <(awk -F '\t' 'NR > 1 { print "usr/" $1 }' "$listed" | LC_ALL=C sort) \
     <(cd "$work/installed" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) ||
    fail "the files installed are not those packaging/installed-files.tsv lists"
echo "installed: the files packaging/installed-files.tsv lists"
# Every hardening feature but the control-flow marks, which are in the
# program's objects but not in the program: Debian 12's C library and
# start files have none, so the link drops them (doc/building.md).
hardening-check --nocfprotection "$work/installed/usr/bin/choicegen"

# A distribution at level 3 keeps it: the configure says so, and no
# compile gets another.
CXXFLAGS="${CXXFLAGS//-D_FORTIFY_SOURCE=$level/-D_FORTIFY_SOURCE=3}" \
    cmake -S "$source" -B "$work/level3" -DCMAKE_BUILD_TYPE=None -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$work/level3.log"
grep -qxF -- "-- Fortified calls in a None build - level 3, as the build's own flags define _FORTIFY_SOURCE" \
    "$work/level3.log" || fail "a build with -D_FORTIFY_SOURCE=3 does not say it keeps level 3"
! grep -oE -- '-D_FORTIFY_SOURCE=[0-9]+' "$work/level3/compile_commands.json" | grep -vxF -- "-D_FORTIFY_SOURCE=3" ||
    fail "a build with -D_FORTIFY_SOURCE=3 gives a compile another level"

# A Debian package of it, made with a throwaway debian/ (a distribution
# keeps its own) by debhelper's cmake build: lintian finds nothing in
# what comes from the release.  Its tests ran in the build above, with
# the same flags.  A throwaway upload closes no bug of an intended
# package: that tag is of debian/changelog, and the only one let pass.
package=$work/package
version=${name#choicegen-}
mkdir "$package"
cp "$release" "$package/choicegen_$version.orig.tar.gz"
tar -xzf "$release" -C "$package"
debian=$package/$name/debian
mkdir -p "$debian/source"
echo '3.0 (quilt)' >"$debian/source/format"
maintainer="A Packager <packager@example.invalid>"
cat >"$debian/control" <<END
Source: choicegen
Section: utils
Priority: optional
Maintainer: $maintainer
Build-Depends: debhelper-compat (= 13), cmake, libgtest-dev, mandoc, strace
Standards-Version: 4.6.2
Rules-Requires-Root: no
Homepage: https://choicegen.invalid/

Package: choicegen
Architecture: any
Depends: \${shlibs:Depends}, \${misc:Depends}
Description: turn a weight list into a choice script
 choicegen reads a weight list, a text file that names a choice variable
 on its first line and gives a weight and a text on each further line,
 and writes a choice script to standard output.
END
printf '#!/usr/bin/make -f\nexport DEB_BUILD_MAINT_OPTIONS = hardening=+all\n%%:\n\tdh $@ --buildsystem=cmake\n' >"$debian/rules"
chmod +x "$debian/rules"
printf 'version=4\nhttps://choicegen.invalid/releases/ choicegen-(\\d\\S*)\\.tar\\.gz\n' >"$debian/watch"
cat >"$debian/changelog" <<END
choicegen ($version-1) unstable; urgency=medium

  * A package of the source release, made and thrown away by CI.

 -- $maintainer  $(date -u -R)
END
# The copyright file as the release's own .deb has it, from LICENSE.
echo "include($source/packaging/debian_files.cmake)
choicegen_debian_copyright($source/LICENSE choicegen $debian/copyright)" >"$work/copyright.cmake"
cmake -P "$work/copyright.cmake"
(cd "$package/$name" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -j"$jobs") >"$work/package.log" 2>&1 ||
    { cat "$work/package.log"; fail "dpkg-buildpackage of the source release"; }
lintian -I --pedantic --fail-on error,warning,info,pedantic --suppress-tags initial-upload-closes-no-bugs \
    "$package/choicegen_$version-1_$(dpkg --print-architecture).changes"
echo "The source release builds, tests, installs and packages as a distribution builds it"
