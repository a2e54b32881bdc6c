#!/usr/bin/env bash
# Duskplan's one set-up script, for a fresh Debian 12 machine (as root, or with sudo).
#   ./setup.sh run    install what is missing, build, install into the application folder, start
#   ./setup.sh test   install what is missing, build, run every test (also under the sanitizers)
set -euo pipefail
cd "$(dirname "$0")"

# Where the program, its help file and the user's channels.txt and progs.txt live. Building,
# rebuilding or deleting build folders never touches this folder's data files.
APP_DIR="${DUSKPLAN_APP_DIR:-$HOME/Duskplan}"

BUILD_PACKAGES=(build-essential cmake ninja-build qt6-base-dev libcups2-dev fontconfig fonts-liberation2)
# A font with Chinese, Japanese and Korean characters, so that listing titles in those scripts show in
# the guide and the PDF (Liberation and DejaVu have none).
BUILD_PACKAGES+=(fonts-wqy-microhei)
TEST_PACKAGES=(cups printer-driver-cups-pdf poppler-utils libbenchmark-dev xvfb openbox xdotool clang-format clang libclang-rt-14-dev)

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Every tracked C++ file must be laid out as .clang-format says; lists those that are not.
check_format() {
  local files unformatted=()
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
  else
    mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
  fi
  for f in "${files[@]}"; do
    clang-format --style=file "$f" | cmp -s - "$f" || unformatted+=("$f")
  done
  [ ${#unformatted[@]} -eq 0 ] && return 0
  echo "Not laid out as .clang-format says (run clang-format -i on them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  return 1
}

build() { # build DIR TARGET|all [cmake options...]
  local dir=$1 target=$2; shift 2
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --target "$target"
}

case "${1:-}" in
  run)
    install_packages "${BUILD_PACKAGES[@]}"
    # A folder of its own, so that the test build keeps its benchmark and its settings.
    build build-run duskplan -DCMAKE_BUILD_TYPE=Release -DDUSKPLAN_BENCH=OFF -DCMAKE_INSTALL_PREFIX="$APP_DIR"
    cmake --install build-run >/dev/null
    echo "Duskplan is installed in $APP_DIR"
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      echo "No display to show its window on: start $APP_DIR/duskplan from a desktop session."
      exit 0
    fi
    exec "$APP_DIR/duskplan"
    ;;
  test)
    install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    check_format
    # Warnings stop the build here, where the compiler is the one the project chose.
    build build all -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUSKPLAN_BENCH=ON -DDUSKPLAN_WERROR=ON
    (cd build && ctest --output-on-failure)
    # The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
    build build-sanitize all -DCMAKE_BUILD_TYPE=Debug -DDUSKPLAN_SANITIZE=ON -DDUSKPLAN_BENCH=OFF -DDUSKPLAN_WERROR=ON
    (cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure)
    # The readers of the data files and of typed times under the fuzzers, about 30 seconds each.
    build build-fuzz all -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DDUSKPLAN_FUZZ=ON
    (cd build-fuzz && ctest --output-on-failure)
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
