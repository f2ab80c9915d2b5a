#!/usr/bin/env bash
# Installs the Debian packages of the given roles (build, test, e2e) that are
# missing. Needs root for apt-get; a normal user goes through sudo.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
missing=()
for role in "$@"; do
  while read -r r pkg; do
    [[ "$r" == "$role" ]] || continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done < <(grep -v '^#' "$here/packages.txt")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing: ${missing[*]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
