# The Linux targets, by the multiarch tuple of their compiler (CMake reads
# it from the compiler's libraries), whatever name a toolchain gives the
# processor: Debian's architecture, for the .deb, and the machine's name in
# the .tar.gz's, as `uname -m` says it where that tells the program apart,
# or else as Debian says it (32-bit ARM: which ABI; MIPS: which byte order).
#   multiarch tuple          Debian     archive
set(choicegen_architectures
    x86_64-linux-gnu         amd64      x86_64
    i386-linux-gnu           i386       i686
    aarch64-linux-gnu        arm64      aarch64
    s390x-linux-gnu          s390x      s390x
    arm-linux-gnueabihf      armhf      armhf
    arm-linux-gnueabi        armel      armel
    powerpc64le-linux-gnu    ppc64el    ppc64le
    mips64el-linux-gnuabi64  mips64el   mips64el
    mipsel-linux-gnu         mipsel     mipsel
    riscv64-linux-gnu        riscv64    riscv64
)

# choicegen_architecture(DEBIAN MACHINE): the names of the target being
# built, or empty when the table lacks it.
function(choicegen_architecture debian machine)
    list(FIND choicegen_architectures "${CMAKE_LIBRARY_ARCHITECTURE}" row)
    if(CMAKE_LIBRARY_ARCHITECTURE AND row GREATER -1)
        math(EXPR debian_at "${row} + 1")
        math(EXPR machine_at "${row} + 2")
        list(GET choicegen_architectures ${debian_at} debian_name)
        list(GET choicegen_architectures ${machine_at} machine_name)
    endif()
    set(${debian} "${debian_name}" PARENT_SCOPE)
    set(${machine} "${machine_name}" PARENT_SCOPE)
endfunction()
