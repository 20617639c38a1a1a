# Cross-builds for 64-bit ARM (Linux phones) with Debian's cross toolchain
# (crossbuild-essential-arm64) against the multiarch :arm64 libraries, Qt among them. The
# host's Qt tools (moc, rcc, the QML type registration and cache) run at build time through
# QT_HOST_PATH. tools/setup.sh --arch arm64 uses it; the arm64 section of
# tools/debian-packages.txt lists what it needs.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TOV_TRIPLET aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${TOV_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TOV_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${TOV_TRIPLET})

# Debian's multiarch layout keeps the target's libraries and CMake packages under
# lib/aarch64-linux-gnu, which the library architecture makes the only place searched; the
# host's programs are found as usual.

# The host's Qt: its tools, found through its CMake packages.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
  OUTPUT_VARIABLE TOV_HOST_MULTIARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_HOST_PATH /usr CACHE PATH "prefix of the host's Qt")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${TOV_HOST_MULTIARCH}/cmake CACHE PATH
  "CMake packages of the host's Qt")

# pkg-config reads the target's .pc files alone.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${TOV_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
