#!/usr/bin/env bash
# A configure reaches no network and writes nothing outside its build
# tree: a cross target's configure (one that links the archive's C
# library, from a sysroot cmake/make-sysroot.sh made before) is watched
# with strace, and fails on any socket of the internet families, and on
# any file it creates, writes, moves or removes outside the tree but the
# compiler's own temporary files, which it removes itself.
# Usage: configure_stays_home.sh TARGET
set -euo pipefail
cd "$(dirname "$0")/.."
target=$1
tree=$PWD/build/configure-stays-home
trace=$PWD/build/configure-stays-home.strace
rm -rf "$tree" "$trace"
mkdir -p build
strace -f -qq -o "$trace" -e trace=network,openat,open,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,symlink,symlinkat,link,linkat,truncate \
    cmake -S . -B "$tree" --toolchain "cmake/targets/$target.cmake" -DCMAKE_BUILD_TYPE=Release >"$tree.log" 2>&1 ||
    { cat "$tree.log"; echo "FAIL: the $target configure"; exit 1; }
status=0
if grep -E 'socket\((AF_INET|AF_INET6|PF_INET)|connect\(' "$trace" | grep -v 'sa_family=AF_UNIX'; then
    echo "FAIL: the $target configure opened a network socket"
    status=1
fi
# The paths of the calls that change files, but those that failed.
written=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|mkdir|rename|unlink|symlink|link\(|truncate\(' "$trace" |
          grep -v ' = -1 ' | grep -o '"[^"]*"' | tr -d '"' | sort -u)
while IFS= read -r path; do
    case $path in
    '' | "$tree" | "$tree"/* | /dev/* | /tmp/cc*) ;;
    /*) echo "FAIL: the $target configure wrote $path, outside its tree"; status=1 ;;
    esac
done <<<"$written"
while IFS= read -r temporary; do
    [ ! -e "$temporary" ] || { echo "FAIL: $temporary left behind"; status=1; }
done < <(grep '^/tmp/cc' <<<"$written")
[ "$status" = 0 ] && echo "The $target configure reached no network and wrote only $tree"
rm -rf "$tree" "$tree.log" "$trace"
exit "$status"
