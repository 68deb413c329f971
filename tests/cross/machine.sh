#!/usr/bin/env bash
# Runs a program of a target that only a whole machine runs (x32: a
# kernel with its ABI turned on) in one boot of that kernel under
# qemu-system-x86_64: the target's unit tests, then the program on every
# list same_everywhere.sh compares (examples, golden lists, and COUNT
# generated from SEED).  Each run's standard output, standard error and
# exit status come back to RECORDS/, named by the list's checksum and
# name, where recorded.sh replays them for same_everywhere.sh.  The
# program runs under the path it has here, so that it names itself as it
# would here.  Fails unless the unit tests pass and every list ran.
# Usage: machine.sh KERNEL APPEND RECORDS PROGRAM UNIT_TESTS SEED COUNT
set -u
kernel=$1 append=$2 records=$3 program=$4 unit_tests=$5 seed=$6 count=$7
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$kernel" ] || { echo "no kernel at $kernel: tests/cross/machine_kernel.sh downloads Debian's"; exit 1; }
for tool in qemu-system-x86_64 busybox; do
    command -v "$tool" >/dev/null || { echo "no $tool: install qemu-system-x86 and busybox-static"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
mkdir -p "$root/bin" "$root/lists" "$root/$(dirname "$program")" "$root/$(dirname "$unit_tests")"
cp "$(command -v busybox)" "$root/bin/busybox"
cp "$program" "$root/$program"
cp "$unit_tests" "$root/$unit_tests"
mkdir "$work/generated" && perl "$here/generate_lists.pl" "$seed" "$count" "$work/generated" >/dev/null || exit 1
# Each list in a folder named by its checksum, which names its records.
for list in "$here"/../../examples/*.txt "$here"/../e2e/golden/*.list "$work"/generated/*.txt; do
    folder=$root/lists/$(sha256sum <"$list" | cut -c1-64)
    mkdir -p "$folder"
    cp "$list" "$folder/"
done
lists=$(find "$root/lists" -type f | wc -l)
# The machine's first program: each run writes its three files to
# /records, which goes back, as a base64 tar, by the second serial port;
# then the machine powers off.
cat >"$root/init" <<INIT
#!/bin/busybox sh
/bin/busybox --install -s /bin
export PATH=/bin TZ=UTC
mount -t proc proc /proc; mount -t devtmpfs dev /dev; mkdir -p /dev/pts /tmp /records; mount -t devpts devpts /dev/pts
cd /tmp && "$unit_tests" --gtest_brief=1 >/records/unit_tests.out 2>&1; echo \$? >/records/unit_tests.status
for folder in /lists/*; do
    cd "\$folder" && for name in *; do
        key=\${folder#/lists/}-\$name
        "$program" "\$name" >"/records/\$key.out" 2>"/records/\$key.err"; echo \$? >"/records/\$key.status"
    done
done
cd / && tar -c records | gzip -1 | base64 >/dev/ttyS1
echo "records sent"
poweroff -f
INIT
chmod +x "$root/init"
mkdir -p "$root/proc" "$root/dev"
(cd "$root" && find . | busybox cpio -o -H newc 2>/dev/null | gzip -1) >"$work/initrd"
rm -rf "$records" && mkdir -p "$records"
timeout 600 qemu-system-x86_64 -m 512 -kernel "$kernel" -initrd "$work/initrd" -nographic -no-reboot \
    -append "console=ttyS0 quiet $append rdinit=/init panic=-1" -serial mon:stdio -serial "file:$work/ttyS1" \
    </dev/null >"$work/console" 2>&1
status=$?
if ! tr -d '\r' <"$work/ttyS1" | base64 -d | tar -xz -C "$records" --strip-components=1 2>/dev/null; then
    echo "the machine (status $status) sent back no records; its console:"
    tail -30 "$work/console"
    exit 1
fi
cat "$records/unit_tests.out"
recorded=$(find "$records" -name '*.status' ! -name unit_tests.status | wc -l)
echo "$recorded of $lists lists run in the machine"
[ "$recorded" = "$lists" ] && [ "$(cat "$records/unit_tests.status")" = 0 ]
