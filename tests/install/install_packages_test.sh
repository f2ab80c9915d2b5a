#!/usr/bin/env bash
# The package step for a normal user with no sudo, and with a sudo that
# needs a password it has no terminal to ask for: it prints the one command
# to run as root and exits 1, and never calls apt-get itself.
set -euo pipefail
script=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
cp "$script" "$scratch/install-packages.sh"
printf '# a role of one package nobody has\ndemo salvoren-no-such-package\n' >"$scratch/packages.txt"
# The tools the step uses, and no sudo; a second folder adds a sudo that
# needs a password, as one of a user not allowed to run it without.
mkdir "$scratch/bin" "$scratch/sudo-bin"
for tool in bash dpkg-query grep basename dirname id; do ln -s "$(command -v "$tool")" "$scratch/bin/$tool"; done
cat >"$scratch/sudo-bin/sudo" <<'SUDO'
#!/bin/sh
echo "sudo: a password is required" >&2
exit 1
SUDO
chmod 755 "$scratch/sudo-bin/sudo"
# Root needs no sudo: the step runs as nobody then.
as_user=()
[[ $(id -u) -ne 0 ]] || as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

expected="apt-get install -y --no-install-recommends salvoren-no-such-package"
for case in "no sudo:$scratch/bin" "a sudo that needs a password:$scratch/sudo-bin:$scratch/bin"; do
  name=${case%%:*}
  status=0
  "${as_user[@]}" env -i PATH="${case#*:}" HOME=/ "$scratch/bin/bash" "$scratch/install-packages.sh" demo \
    </dev/null >"$scratch/out" 2>"$scratch/err" || status=$?
  [[ $status -eq 1 ]] || fail "$name: status $status ($(cat "$scratch/err"))"
  [[ $(cat "$scratch/out") == "$expected" ]] || fail "$name: printed '$(cat "$scratch/out")'"
  ! grep -q -e 'command not found' -e 'password is required' "$scratch/err" || fail "$name: $(cat "$scratch/err")"
  [[ -s $scratch/err ]] || fail "$name: no word of why"
done
echo "the package step names the command to run as root"
