#!/usr/bin/env bash
# Downloads Debian's kernel (the one linux-image-amd64 names) and unpacks
# it as FOLDER/vmlinuz: the kernel machine.sh boots to run x32 programs
# (built with the x32 ABI, which syscall.x32=y turns on).  An explicit
# step, as a configure downloads nothing; FOLDER/version says which.
# Usage: machine_kernel.sh FOLDER
set -euo pipefail
folder=$1
package=$(apt-cache depends linux-image-amd64 | sed -n 's/^ *Depends: \(linux-image-[0-9][^ ]*\)$/\1/p' | head -n 1)
[ -n "$package" ] || { echo "apt knows no linux-image-amd64 (apt-get update first)"; exit 1; }
version=$(apt-cache policy "$package" | sed -n 's/^ *Candidate: //p')
if [ -f "$folder/vmlinuz" ] && [ "$(cat "$folder/version" 2>/dev/null)" = "$package=$version" ]; then
    echo "$folder/vmlinuz: $package=$version"
    exit 0
fi
rm -rf "$folder" && mkdir -p "$folder/download"
(cd "$folder/download" && apt-get download -q=2 "$package=$version")
dpkg-deb --fsys-tarfile "$folder"/download/*.deb | tar -x -O --wildcards './boot/vmlinuz-*' >"$folder/vmlinuz"
rm -rf "$folder/download"
echo "$package=$version" >"$folder/version"
echo "$folder/vmlinuz: $package=$version"
