#!/usr/bin/env bash
# Duskplan's one set-up script, for a fresh Debian 12 machine. Run it as yourself: it uses sudo only to
# install the packages it needs. Run as root (also without sudo), it installs the packages and then
# builds and starts as the user who owns the clone.
#   ./setup.sh run           install what is missing, build, install into the application folder, start
#   ./setup.sh deps [VERB]   only install the packages that VERB (run, package, format or test) needs, as root
#   ./setup.sh packages [VERB]  print the Debian packages that VERB needs, to install them by hand
#   ./setup.sh uninstall     remove the program and its help file from the application folder, keep the data
#   ./setup.sh package       build the Debian package (installed in /usr, data in ~/.local/share/Duskplan)
#   ./setup.sh format        lay out every tracked C++ file as .clang-format says
#   ./setup.sh test          install what is missing, build, run every test (also under the sanitizers
#                            and the fuzzers), and check the package with lintian: what CI runs
#   ./setup.sh test --quick  the layout check, the build and the plain tests only
set -euo pipefail
cd "$(dirname "$0")"

# Where the program, its help file and the user's channels.txt and progs.txt live. Building,
# rebuilding or deleting build folders never touches this folder's data files.
APP_DIR="${DUSKPLAN_APP_DIR:-$HOME/Duskplan}"

BUILD_PACKAGES=(build-essential cmake ninja-build qt6-base-dev libcups2-dev fontconfig fonts-liberation2 libexpat1-dev zlib1g-dev)
# A font with Chinese, Japanese and Korean characters, so that listing titles in those scripts show in
# the guide and the PDF (Liberation and DejaVu have none).
BUILD_PACKAGES+=(fonts-wqy-microhei)
# lupdate and lrelease with their CMake functions, and Qt's own translations of its buttons and dialogs.
BUILD_PACKAGES+=(qt6-tools-dev qt6-translations-l10n)
# libical writes the guide as a calendar (--ical): escaping, folding and the time zones.
BUILD_PACKAGES+=(libical-dev)
TEST_PACKAGES=(cups printer-driver-cups-pdf poppler-utils libbenchmark-dev xvfb openbox xdotool x11-utils clang-format clang libclang-rt-14-dev
               desktop-file-utils appstream lintian dpkg-dev locales)
# The package's build takes the test build's objects from ccache instead of compiling them again.
TEST_PACKAGES+=(ccache)
# A real import is killed at each rename it makes (strace injects the signal).
TEST_PACKAGES+=(strace)
# The weekly job's service and timer are checked as systemd reads them.
TEST_PACKAGES+=(systemd)
# An independent reader of the calendar that --ical writes.
TEST_PACKAGES+=(python3-icalendar)
# dpkg-shlibdeps finds the package's dependencies.
PACKAGE_PACKAGES=(dpkg-dev)

packages_of() { # packages_of VERB: the Debian packages the verb needs
  case "$1" in
    run | uninstall) echo "${BUILD_PACKAGES[*]}" ;;
    package) echo "${BUILD_PACKAGES[*]} ${PACKAGE_PACKAGES[*]}" ;;
    format) echo clang-format ;;
    test) echo "${BUILD_PACKAGES[*]} ${TEST_PACKAGES[*]}" ;;
    *) return 1 ;;
  esac
}

install_packages() { # install_packages VERB
  local missing=() p
  for p in $(packages_of "$1"); do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    # A Debian installed with a root password has no sudo: say what root has to run instead.
    if ! command -v sudo >/dev/null; then
      echo "These Debian packages are missing: ${missing[*]}" >&2
      echo "There is no sudo to install them with. Install them as root, in this folder:" >&2
      echo "  su -c './setup.sh deps $1'" >&2
      echo "then run ./setup.sh $1 again as yourself." >&2
      exit 1
    fi
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  # A fresh desktop's unattended upgrades may hold dpkg's lock for minutes: wait for it.
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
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

# What is built and installed belongs to the user who owns the clone (or who ran sudo), and so does the
# window: a program started as root would keep root's data and write root's files into their clone,
# and git refuses to work in a clone that belongs to another user. Run the rest of the command as that
# user once the packages are in. A clone that root owns is built and started as root.
as_clone_owner() { # as_clone_owner COMMAND...
  [ "$(id -u)" -eq 0 ] || return 0
  local user=${SUDO_USER:-}
  [ -n "$user" ] || user=$(stat -c %U .)
  [ "$user" != root ] || return 0
  local home
  if ! home=$(getent passwd "$user" | cut -d: -f6) || [ -z "$home" ]; then
    echo "This folder belongs to user ID $(stat -c %u .), which has no account here: run $0 as its owner." >&2
    exit 1
  fi
  # The display, DUSKPLAN_APP_DIR and the rest of the environment stay; the home is the user's.
  exec runuser -u "$user" -- env HOME="$home" USER="$user" LOGNAME="$user" bash "$PWD/setup.sh" "$@"
}

# The package's own build: system folders, each user's data in their own data folder. Only the program
# is built; the tests stay with ./setup.sh test. Optimised and with debugging information, as Debian
# builds its packages (-O2 -g); the program is stripped when packed.
build_package() { # build_package [cmake options...]
  build build-package duskplan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUSKPLAN_BENCH=OFF -DDUSKPLAN_PER_USER_DATA=ON \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "$@"
  rm -f build-package/*.deb
  (cd build-package && cpack -G DEB >/dev/null)
}

build() { # build DIR TARGET|all [cmake options...]
  local dir=$1 target=$2; shift 2
  # With ccache, an object compiled the same way in another build folder of this clone is not compiled
  # again: paths inside the clone count relative to the build folder. It learns an object's headers from
  # the compiler's own list, so that an object met for the first time costs no extra preprocessing.
  if command -v ccache >/dev/null; then
    set -- "$@" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true CCACHE_DEPEND=true
  else
    # A build folder configured while ccache was installed builds on without it.
    set -- "$@" -DCMAKE_CXX_COMPILER_LAUNCHER=
  fi
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --target "$target"
}

# Some tests run the windows and the jobs under de_DE.UTF-8, as a German desktop session has it; the
# locale is generated for the C library as well, so that its side of those runs is German too and not
# the C locale it falls back to. Generated the way Debian does it, once.
generate_test_locale() {
  locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8' && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "The locale de_DE.UTF-8 is not generated, and there is no sudo to generate it with." >&2
      echo "Run as root, in this folder: su -c './setup.sh deps test'" >&2
      exit 1
    fi
    sudo="sudo"
  fi
  $sudo sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  # Only the missing locale is built: a plain locale-gen rebuilds the archive from /etc/locale.gen and
  # can drop locales that were made otherwise.
  $sudo locale-gen --keep-existing >/dev/null
}

case "${1:-}" in
  run)
    install_packages run
    as_clone_owner run
    # A folder of its own, so that the test build keeps its benchmark and its settings.
    build build-run duskplan -DCMAKE_BUILD_TYPE=Release -DDUSKPLAN_BENCH=OFF -DCMAKE_INSTALL_PREFIX="$APP_DIR"
    cmake --install build-run >/dev/null
    # The weekly job's service and timer, among the user's own units; the timer stays off until enabled.
    units="${XDG_CONFIG_HOME:-$HOME/.config}/systemd/user"
    mkdir -p "$units"
    cp build-run/systemd/duskplan-weekly.service build-run/systemd/duskplan-weekly.timer "$units"/
    echo "Duskplan is installed in $APP_DIR"
    echo "Its weekly job: fill in $APP_DIR/weekly.txt (\"$APP_DIR/duskplan --weekly --now\" writes it), then"
    echo "  systemctl --user daemon-reload && systemctl --user enable --now duskplan-weekly.timer"
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      echo "No display to show its window on: start $APP_DIR/duskplan from a desktop session."
      exit 0
    fi
    exec "$APP_DIR/duskplan"
    ;;
  packages)
    packages_of "${2:-run}" || { echo "usage: $0 packages [run|package|format|test]" >&2; exit 2; }
    ;;
  deps)
    verb=${2:-run}
    packages_of "$verb" >/dev/null || { echo "usage: $0 deps [run|package|format|test]" >&2; exit 2; }
    install_packages "$verb"
    [ "$verb" != test ] || generate_test_locale
    ;;
  uninstall)
    as_clone_owner uninstall
    rm -f "$APP_DIR/duskplan" "$APP_DIR/Duskplan.html" "$APP_DIR/Duskplan_de.html"
    # The weekly job's units go with the program, once its timer is stopped, when they are the ones made
    # for this folder.
    units="${XDG_CONFIG_HOME:-$HOME/.config}/systemd/user"
    if grep -qsF "$APP_DIR/duskplan" "$units/duskplan-weekly.service"; then
      systemctl --user disable --now duskplan-weekly.timer >/dev/null 2>&1 || true
      rm -f "$units/duskplan-weekly.service" "$units/duskplan-weekly.timer"
    fi
    echo "Duskplan is removed from $APP_DIR; your data files there are kept."
    ;;
  package)
    install_packages package
    as_clone_owner package
    build_package
    deb=$(ls build-package/*.deb)
    if command -v sudo >/dev/null; then
      echo "Install it with: sudo apt-get install ./$deb"
    else
      echo "Install it as root with: apt-get install $PWD/$deb"
    fi
    echo "$PWD/$deb"
    ;;
  format)
    install_packages format
    as_clone_owner format
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
    # With no file named, clang-format would read standard input.
    [ ${#files[@]} -gt 0 ] || { echo "git lists no C++ file here: run $0 format in a clone of Duskplan." >&2; exit 1; }
    clang-format -i "${files[@]}"
    ;;
  test)
    install_packages test
    generate_test_locale
    check_format
    # Warnings stop the build here, where the compiler is the one the project chose.
    build build all -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUSKPLAN_BENCH=ON -DDUSKPLAN_WERROR=ON
    (cd build && ctest -j2 --output-on-failure)
    # The quick loop of a contributor stops here; CI goes on.
    [ "${2:-}" = --quick ] && exit 0
    # The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
    build build-sanitize all -DCMAKE_BUILD_TYPE=Debug -DDUSKPLAN_SANITIZE=ON -DDUSKPLAN_BENCH=OFF -DDUSKPLAN_WERROR=ON
    (cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest -j2 --output-on-failure)
    # The readers of the data files and of typed times under the fuzzers, about 30 seconds each.
    build build-fuzz all -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DDUSKPLAN_FUZZ=ON
    (cd build-fuzz && ctest -j2 --output-on-failure)
    # The Debian package as ./setup.sh package builds it, through lintian. Built as strictly as the test
    # build, it is made of the same objects.
    build_package -DDUSKPLAN_WERROR=ON
    tests/packaging/validate.sh deb build-package/*.deb
    ;;
  *)
    echo "usage: $0 run|deps [VERB]|packages [VERB]|uninstall|package|format|test [--quick]" >&2
    exit 2
    ;;
esac
