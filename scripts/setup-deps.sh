#!/bin/sh
# Installs the Debian packages needed to build, run and test Trevolan (ccache only makes repeated
# builds quicker, lld links quicker). PostgreSQL's server is for the tests' private clusters (team mode);
# its Debian package also starts a system cluster, which Trevolan does not use.
set -e
SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
PKGS="build-essential cmake pkg-config qt6-base-dev libqt6sql6-sqlite qt6-serialport-dev qt6-tools-dev \
qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n libqt6svg6 libhidapi-dev sqlite3 nlohmann-json3-dev libgl-dev xvfb xauth ccache \
libqt6sql6-psql qtkeychain-qt6-dev postgresql poppler-utils lld"
missing=
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
