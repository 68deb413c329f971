#!/usr/bin/env bash
# A runner (CHOICEGEN_RUNNER) that starts nothing: it replays the run of
# PROGRAM on the weight list NAME, in the current folder, that machine.sh
# recorded in RECORDS (standard output, standard error, exit status).
# Usage: recorded.sh RECORDS PROGRAM NAME
records=$1 name=$3
key=$(sha256sum <"$name" | cut -c1-64)-$name
[ -f "$records/$key.status" ] || { echo "no run of $name recorded in $records" >&2; exit 125; }
cat "$records/$key.out"
cat "$records/$key.err" >&2
exit "$(cat "$records/$key.status")"
