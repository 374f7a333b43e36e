# Cross build for 32-bit x86 with Debian's cross compiler (g++-i686-linux-gnu)
# and the i386 libraries of the machine (libucl-dev:i386), linked statically
# so that the programs run under qemu-user (packaging/cross/smoke.sh).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
