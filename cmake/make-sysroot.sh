#!/usr/bin/env bash
# Makes FOLDER/ARCHITECTURE/root, for each ARCHITECTURE named (without
# one, each whose C library a target links from a sysroot, as its row in
# cmake/targets.tsv says), a sysroot of Debian's C library for that
# architecture as the archive serves it now: libc6-dev, libc6 and the
# kernel's headers (linux-libc-dev), unpacked
# from the packages without installing them (a foreign libc6 installed
# beside the machine's own must be the very same version, which the
# archive often doesn't have).  Debian's cross toolchains carry their own
# copy of the C library, which no security update reaches; a cross target
# links this one instead (cmake/linux-gnu.cmake).  This is the step that
# downloads, made before a configure, which reaches no network: the
# toolchain file uses the sysroot as it finds it, and stops with this
# command where there is none.
#
# The .debs stay beside the root, and FOLDER/ARCHITECTURE/packages.txt
# names them (PACKAGE:ARCHITECTURE=VERSION), for the build record, as
# FOLDER/libc6-dev-candidates.txt does the C library of every
# architecture apt knows.  A
# folder that already holds the versions the archive serves is kept as
# it is; an older one is made again.  apt must know the architecture
# (dpkg --add-architecture, then apt-get update: .ci/setup does it); any
# user can then run this.
# Usage: [CHOICEGEN_SYSROOTS=FOLDER] make-sysroot.sh [ARCHITECTURE...]
#   FOLDER: build/sysroots in the sources unless CHOICEGEN_SYSROOTS names
#   another, as at configure.
set -euo pipefail
cache=$(realpath -m "${CHOICEGEN_SYSROOTS:-$(dirname "$0")/../build/sysroots}")
if [ $# = 0 ]; then
    architectures=$(bash "$(dirname "$0")/targets.sh" c_library_from=sysroot debian)
    mapfile -t architectures <<<"$architectures"
    set -- "${architectures[@]}"
fi

make_sysroot() {  # ARCHITECTURE
    local architecture=$1 folder=$cache/$1 uris served new deb sandbox
    local packages=(libc6-dev:"$architecture" libc6:"$architecture" linux-libc-dev:"$architecture")
    # apt reads the lists of this architecture alone: seconds less than all
    # of the machine's.
    local apt=(apt-get -o APT::Architecture="$architecture" -o APT::Architectures::="$architecture")

    # The files the archive serves now; their names hold the versions.
    if ! uris=$("${apt[@]}" download --print-uris "${packages[@]}"); then
        echo "make-sysroot.sh: apt has no ${packages[*]}: add the architecture" \
            "(dpkg --add-architecture $architecture; apt-get update), as .ci/setup does" >&2
        exit 1
    fi
    served=$(cut -d' ' -f2 <<<"$uris" | sort)
    if [ -f "$folder/packages.txt" ] && [ "$(cd "$folder" && ls -- *.deb)" = "$served" ]; then
        echo "$folder: current"
        return
    fi

    mkdir -p "$cache"
    new=$(mktemp -d "$cache/.$architecture.XXXXXX")
    chmod 755 "$new"
    trap 'rm -rf "$new"' EXIT
    # As root, apt's download user can't write in this folder; apt says so
    # and downloads as root, which this states instead.
    sandbox=()
    [ "$(id -u)" != 0 ] || sandbox=(-o APT::Sandbox::User=root)
    (cd "$new" && "${apt[@]}" download -qq "${sandbox[@]}" "${packages[@]}")
    if [ "$(cd "$new" && ls -- *.deb)" != "$served" ]; then
        echo "make-sysroot.sh: the archive changed during the download; run it again" >&2
        exit 1
    fi
    for deb in "$new"/*.deb; do
        dpkg-deb -x "$deb" "$new/root"
        # shellcheck disable=SC2016 # dpkg-deb's fields, not the shell's
        dpkg-deb -W --showformat='${Package}:${Architecture}=${Version}\n' "$deb"
    done | sort >"$new/packages.txt"
    # A link the packages make to an absolute path points into the sysroot
    # (the linker follows /lib64/ld64.so.2 there, for one).
    find "$new/root" -type l -lname '/*' -print0 | while IFS= read -rd '' link; do
        ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$new/root$(readlink "$link")")" "$link"
    done
    rm -rf "$folder"
    mv "$new" "$folder"
    trap - EXIT
    echo "$folder: made of $(tr '\n' ' ' <"$folder/packages.txt")"
}
for architecture; do
    make_sysroot "$architecture"
done

# The libc6-dev apt would take for each architecture it knows, for the
# build record, which names each program whose C library is older than
# the newest of them (the archive serves security updates for some
# architectures alone): one apt-cache, which reads every list at once.
mapfile -t known < <(dpkg --print-architecture; dpkg --print-foreign-architectures)
mkdir -p "$cache"
apt-cache policy "${known[@]/#/libc6-dev:}" |
    awk -v known="${known[*]}" 'BEGIN { split(known, architectures, " ") }
        /^  Candidate: / { n++; if ($2 != "(none)") print "libc6-dev:" architectures[n] "=" $2 }' \
        >"$cache/libc6-dev-candidates.txt"
