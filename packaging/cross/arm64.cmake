# Cross build for 64-bit ARM with Debian's cross compiler (g++-aarch64-linux-gnu)
# and the arm64 libraries of the machine (libucl-dev:arm64), linked statically
# so that the programs run under qemu-user (packaging/cross/smoke.sh).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
