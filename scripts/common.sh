# What the run and test commands share; sourced by both, with $top set.

# Run through sudo in a checkout of one's own, a build would leave files
# owned by root that the next plain run cannot write. A root login (CI) is
# fine: root owns what it builds either way.
refuse_sudo_in_own_tree() {
  local command=$1
  if [[ -n ${SUDO_USER:-} && $(id -u) -eq 0 && $(stat -c %U "$top") == "$SUDO_USER" ]]; then
    echo "$command: run it as $SUDO_USER, without sudo: it calls sudo apt-get itself when packages are missing" >&2
    exit 1
  fi
}

# One configuration of build/ for both commands, so either can follow the
# other without a full rebuild.
configure_normal_build() {
  cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DSPEAK_WERROR=ON >/dev/null
}
