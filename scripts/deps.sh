#!/usr/bin/env bash
# Installs the Debian packages that building and testing Tarvelo need.
#
#   scripts/deps.sh           everything: the Linux build, its tests and the
#                             Windows cross build run under wine
#   scripts/deps.sh --linux   only what the Linux build and its tests need
#
# Quiet and quick when every package is present.  Run as root, it installs
# the missing ones with apt-get; otherwise it names them and exits 1.
set -euo pipefail

# clang-14 and libclang-rt-14-dev build the scene reader's fuzz target
# (tests/fuzz); librsvg2-bin's rsvg-convert renders the rig pictures that
# the end-to-end cases write (tests/e2e) and the README's picture;
# libacl1-dev carries a replaced output file's ACL over; rapidjson-dev's
# SAX reader reads scene files; GNU time measures a run's peak memory for
# the test of a scene full of blanks (tests/memory).
linux_packages=(cmake make g++ googletest libgtest-dev libgmock-dev nlohmann-json3-dev rapidjson-dev libcli11-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev librsvg2-bin libacl1-dev time)
# wine64 holds the 64-bit loader; wine adds the `wine` command in front of
# it; wine64-preloader reserves Windows' fixed addresses before anything else
# can take them (without it a start fails now and then with "failed to map
# the shared user data").
windows_packages=(g++-mingw-w64-x86-64-posix wine64 wine64-preloader wine)

case "${1:-}" in
  "") wanted=("${linux_packages[@]}" "${windows_packages[@]}") ;;
  --linux) wanted=("${linux_packages[@]}") ;;
  *) echo "usage: $0 [--linux]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [[ $status == installed ]] || missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

if ((EUID != 0)); then
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "Installing Debian packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
