#!/usr/bin/env bash
# The README's table of which package a processor takes, as it stands,
# until it is printed from a table of the targets.
cat <<'END'
| processor | `.deb` (`dpkg --print-architecture`) | `.tar.gz` and `.zip` (`uname -m`) |
|---|---|---|
| 64-bit x86 (Intel, AMD) | `amd64` | `x86_64` |
| 32-bit x86 | `i386` | `i686` |
| 64-bit ARM | `arm64` | `aarch64` |
| IBM Z | `s390x` | `s390x` |
| 32-bit ARM, ARMv7 and later | `armhf` | `armhf` (`uname -m` says `armv7l` or `armv8l`) |
| 32-bit ARM, ARMv5 and ARMv6 | `armel` | `armel` (`uname -m` says `armv5tel` or `armv6l`) |
| 64-bit POWER, little-endian (POWER8 and later) | `ppc64el` | `ppc64le` |
| 64-bit MIPS, little-endian | `mips64el` | `mips64el` (`uname -m` says `mips64`) |
| 32-bit MIPS, little-endian | `mipsel` | `mipsel` (`uname -m` says `mips`) |
| 64-bit RISC-V | `riscv64` | `riscv64` |
| 32-bit PowerPC, with a floating-point unit | `powerpc` | `powerpc` (`uname -m` says `ppc`, or `ppc64` on a 64-bit kernel) |
| 64-bit POWER and PowerPC, big-endian | `ppc64` | `ppc64` |
| 64-bit SPARC (UltraSPARC and later) | `sparc64` | `sparc64` |
| Motorola 68040 and 68060 | `m68k` | `m68k` |
| Alpha | `alpha` | `alpha` |
| PA-RISC (HP 9000), 1.1 and 2.0 | `hppa` | `hppa` (`uname -m` says `parisc` or `parisc64`) |
| 32-bit MIPS, big-endian (MIPS32 releases 2 to 5) | none | `mips` |
| 64-bit MIPS, big-endian (MIPS64 releases 2 to 5) | none | `mips64` |
| 64-bit MIPS, release 6, little-endian | `mips64r6el` | `mips64r6el` (`uname -m` says `mips64`) |
| x32: 64-bit x86 with 32-bit pointers | `x32` | `x32` (`uname -m` says `x86_64`) |
END
