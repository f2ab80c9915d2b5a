#!/usr/bin/env bash
# Installs the Debian packages of the given roles (scripts/packages.txt) that are
# missing. Needs root for apt-get; a normal user goes through sudo, and
# where sudo is missing or would ask a password with no terminal to ask
# on, the one command to run as root is printed instead.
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
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  # -n: a sudo that needs a password it cannot ask fails at once.
  if ! command -v sudo >/dev/null || ! { [[ -t 0 ]] && sudo -v || sudo -n true; } 2>/dev/null; then
    echo "$(basename "$0"): these Debian packages are missing and there is no sudo to install them; run as root:" >&2
    echo "apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
  fi
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
