#!/usr/bin/env bash
# The program allocates nothing of its own: none of its object files calls
# an allocator.  (The C library may allocate for its own streams and time
# zone data.)  Usage: no_allocation.sh OBJECT_OR_ARCHIVE...
set -u
# Symbols that can't be read prove nothing: that fails.
undefined=$(nm -u "$@") || { echo "nm can't read the symbols of: $*"; exit 1; }
calls=$(grep -E '^ *U (malloc|calloc|realloc|free|strdup|aligned_alloc|posix_memalign|_Zn[wa][mj].*|_Zd[la]Pv.*)$' <<<"$undefined" |
    sort -u)
if [ -n "$calls" ]; then
    echo "allocator calls:"
    echo "$calls"
    exit 1
fi
