# The Linux targets, by the multiarch tuple of their compiler (CMake reads
# it from the compiler's libraries), whatever name a toolchain gives the
# processor: Debian's architecture, for the .deb, and the machine's name in
# the .tar.gz's, as `uname -m` says it where that tells the program apart,
# or else as Debian says it (32-bit ARM: which ABI; MIPS: which byte order
# and release; 32-bit PowerPC and PA-RISC, which `uname -m` names after a
# 64-bit kernel; x32, which it calls x86_64).  A - for Debian: neither
# Debian nor its ports have the architecture, so there is no .deb.
#   multiarch tuple               Debian      archive
set(choicegen_architectures
    x86_64-linux-gnu              amd64       x86_64
    i386-linux-gnu                i386        i686
    aarch64-linux-gnu             arm64       aarch64
    s390x-linux-gnu               s390x       s390x
    arm-linux-gnueabihf           armhf       armhf
    arm-linux-gnueabi             armel       armel
    powerpc64le-linux-gnu         ppc64el     ppc64le
    mips64el-linux-gnuabi64       mips64el    mips64el
    mipsel-linux-gnu              mipsel      mipsel
    riscv64-linux-gnu             riscv64     riscv64
    powerpc-linux-gnu             powerpc     powerpc
    powerpc64-linux-gnu           ppc64       ppc64
    sparc64-linux-gnu             sparc64     sparc64
    m68k-linux-gnu                m68k        m68k
    alpha-linux-gnu               alpha       alpha
    hppa-linux-gnu                hppa        hppa
    sh4-linux-gnu                 sh4         sh4
    mips-linux-gnu                -           mips
    mips64-linux-gnuabi64         -           mips64
    mipsisa64r6el-linux-gnuabi64  mips64r6el  mips64r6el
    x86_64-linux-gnux32           x32         x32
)

# choicegen_architecture(DEBIAN MACHINE): the names of the target being
# built, each empty when the table lacks it (DEBIAN too when it has -).
function(choicegen_architecture debian machine)
    list(FIND choicegen_architectures "${CMAKE_LIBRARY_ARCHITECTURE}" row)
    if(CMAKE_LIBRARY_ARCHITECTURE AND row GREATER -1)
        math(EXPR debian_at "${row} + 1")
        math(EXPR machine_at "${row} + 2")
        list(GET choicegen_architectures ${debian_at} debian_name)
        list(GET choicegen_architectures ${machine_at} machine_name)
        if(debian_name STREQUAL "-")
            set(debian_name "")
        endif()
    endif()
    set(${debian} "${debian_name}" PARENT_SCOPE)
    set(${machine} "${machine_name}" PARENT_SCOPE)
endfunction()
