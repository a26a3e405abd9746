# Sourced by the scripts. Stops at the first error and works from the repository's root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

# install_missing PACKAGE...: installs those of the Debian packages that are not there yet.
install_missing() {
  local package missing=() as_root=()
  for package in "$@"; do
    if [[ $(dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null) != installed* ]]; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]} > 0)) || return 0
  echo "Installing missing packages: ${missing[*]}"
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qq --yes --no-install-recommends "${missing[@]}"
}

declare -A preset_packages=(
  [test]="libgtest-dev libgmock-dev"
  [sanitize]="libgtest-dev libgmock-dev"
  [bench]="libxml2-dev rapidjson-dev"
  [fuzz]="clang libclang-rt-dev"
  [clang]="clang libclang-rt-dev libgtest-dev libgmock-dev libxml2-dev rapidjson-dev"
)

# build PRESET [TARGET...]: installs what the preset needs, then builds it in build/PRESET.
build() {
  local preset=$1
  shift
  # shellcheck disable=SC2086  # one word for each package
  install_missing g++ make cmake libssl-dev ${preset_packages[$preset]:-}
  cmake --preset "$preset" --log-level=WARNING >/dev/null
  cmake --build "build/$preset" --parallel "$(nproc)" --target "${@:-all}" -- --quiet
}
