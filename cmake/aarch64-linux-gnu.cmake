# Cross-builds the programs for 64-bit Arm on Debian, with its cross compiler and the arm64
# development packages installed beside the host's (multiarch):
# cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(arm64_triplet aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${arm64_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${arm64_triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${arm64_triplet})

# Headers that are the same for every architecture stay in /usr/include; the arm64 libraries
# and package files are in the multiarch folders, so the host's are never picked by mistake.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${arm64_triplet}/pkgconfig:/usr/share/pkgconfig)

# Tests and tools built here run under the user-mode emulator.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)

# The Debian package is for arm64, and dpkg-shlibdeps reads the arm64 libraries' symbols.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
