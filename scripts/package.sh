#!/usr/bin/env bash
# Makes the Debian package of both programs with CPack, from a build of its
# own without tests or benchmarks (build-package/, or $PACKAGE_BUILD_DIR),
# and checks it with lintian when lintian is installed. Prints the package's
# path last. Install it with: apt install ./kestrun_<version>_<arch>.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PACKAGE_BUILD_DIR:-$root/build-package}
"$root/scripts/setup.sh"
# Debian's own build flags: hardening (fortified functions, stack
# protector, read-only relocations bound at start) as Debian packages have.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
BUILD_DIR=$build "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DKESTRUN_TESTS=OFF -DKESTRUN_BENCH=OFF \
  "-DCMAKE_C_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/kestrun_*.deb | head -n1)
if command -v lintian >/dev/null; then
  lintian --info "$deb"
fi
echo "$deb"
