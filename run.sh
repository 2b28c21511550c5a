#!/usr/bin/env bash
# Set-up, build, tests and the demo of the RV-1X analyzer plug-in.
#
#   ./run.sh test [--sanitize]   install what is missing, build, run every test
#   ./run.sh demo                build, then run the main job on the simulated analyzer
#   ./run.sh format [--check]    format the C++ sources (--check: fail where one differs)
#   ./run.sh package             build a Release tree into build-package/ and write the
#                                Debian package; the last line is the package's path
#   ./run.sh fuzz [SECONDS]      build the fuzzing harnesses with clang into build-fuzz/ and
#                                run each for SECONDS (default 60) over its seeds and
#                                regression inputs (fuzz/README.md)
#
# -j N before the command (or RV1X_JOBS=N) sets how many jobs build and test
# at once; the default is one per core, which overcommits a loaded machine.
set -euo pipefail
cd "$(dirname "$0")"

# Qt Charts' build files need Qt's OpenGL ones, which its package leaves out.
# The tests read the text of a printed report with poppler's pdftotext;
# qt6-translations-l10n: Qt's own dialogs in the host's language.
# The report finds its fonts by family through fontconfig; libxcb1-dev: the
# workbench hears X11's close request while a guide blocks it. Packaging: dpkg-dev
# (dpkg-shlibdeps), lintian and desktop-file-utils check the package; groff
# typesets the manual page for its test.
PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-serialport-dev qt6-charts-dev
          libqt6opengl6-dev libgtest-dev libgmock-dev fonts-dejavu-core clang-format
          poppler-utils qt6-translations-l10n libfontconfig-dev libxcb1-dev groff-base)
PACKAGING_PACKAGES=(dpkg-dev fakeroot lintian desktop-file-utils)
# clang and its runtime libraries, libFuzzer's among them.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

install_packages() {  # install_packages [PACKAGE...] (default: the build's)
  local missing=() wanted=("$@")
  [ ${#wanted[@]} -gt 0 ] || wanted=("${PACKAGES[@]}")
  for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "run.sh: missing packages: ${missing[*]} (run as root, or install them)" >&2
    exit 1
  fi
  echo "run.sh: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
}

JOBS=${RV1X_JOBS:-$(nproc)}

build() {  # build DIR [cmake options...]
  local dir=$1
  shift
  # RV1X_WERROR=ON (CI's gcc build) makes every compiler warning an error.
  cmake -S . -B "$dir" -G Ninja -DRV1X_WERROR="${RV1X_WERROR:-OFF}" "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}

run_tests() {
  local dir=build type=RelWithDebInfo extra=()
  if [ "${1:-}" = "--sanitize" ]; then
    dir=build-sanitize
    type=Debug
    extra=(-DRV1X_SANITIZE=ON)
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_odr_violation=0"
    export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  fi
  build "$dir" -DCMAKE_BUILD_TYPE="$type" "${extra[@]}"
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j "$JOBS" && return 0
  # LeakSanitizer's own tracer now and then crashes as a program exits
  # ("Tracer caught signal 11"): no finding of ours, and no leak report.
  # Only then are the programs that failed run again, twice at most.
  local again
  for again in 1 2; do
    [ "$dir" = build-sanitize ] &&
      grep -q "LeakSanitizer has encountered a fatal error" "$dir/Testing/Temporary/LastTest.log" ||
      return 1
    echo "run.sh: LeakSanitizer's tracer crashed; the failed test programs run again ($again)" >&2
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j "$JOBS" \
      --rerun-failed && return 0
  done
  return 1
}

run_demo() {
  build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  exec ./scripts/demo.sh build
}

# A Release tree for the prefix /usr, without the tests and the benchmark,
# and the Debian package CPack makes of it. lintian's errors fail the
# command; its warnings are shown.
run_package() {
  local dir=build-package
  build "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DRV1X_BUILD_TESTS=OFF
  desktop-file-validate packaging/rv1x-workbench.desktop
  rm -f "$dir"/*.deb
  (cd "$dir" && cpack -G DEB >/dev/null)
  local deb
  deb=$(realpath "$(ls "$dir"/*.deb)")
  lintian --fail-on error "$deb" >&2
  echo "$deb"
}

# Every tracked C++ file, formatted by the project's .clang-format.
run_format() {
  local files
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
  if [ "${1:-}" = "--check" ]; then
    clang-format --dry-run --Werror "${files[@]}"
  else
    clang-format -i "${files[@]}"
  fi
}

# Each harness of fuzz/ for SECONDS, from a fixed seed, over a corpus of its
# own in build-fuzz/ (where what it finds is kept between runs) and the
# tree's seeds and regression inputs; a crash, a leak or a broken property
# ends the command with the input saved as build-fuzz/findings/<name>-*.
run_fuzz() {
  local seconds=${1:-60} dir=build-fuzz
  [[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRV1X_FUZZ=ON -DRV1X_BUILD_TESTS=OFF -DRV1X_WERROR="${RV1X_WERROR:-OFF}" >/dev/null
  cmake --build "$dir" -j "$JOBS" --target rv1x-fuzz
  export ASAN_OPTIONS="detect_leaks=1:detect_odr_violation=0"
  export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export QT_QPA_PLATFORM=offscreen
  mkdir -p "$dir/findings"
  local name corpus log runs
  for name in reply waveform sequence template registry operator; do
    corpus="$dir/corpus/$name"
    log="$dir/fuzz-$name.log"
    mkdir -p "$corpus" "fuzz/regressions/$name"
    echo "run.sh: fuzzing $name for ${seconds} s"
    if ! "$dir/bin/rv1x-fuzz-$name" -seed="${RV1X_FUZZ_SEED:-1}" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 -print_final_stats=1 \
        -dict="fuzz/dicts/$name.dict" -artifact_prefix="$dir/findings/$name-" \
        "$corpus" "fuzz/corpus/$name" "fuzz/regressions/$name" >"$log" 2>&1; then
      tail -n 40 "$log" >&2
      echo "run.sh: rv1x-fuzz-$name found a fault; the input is in $dir/findings/ (log: $log)" >&2
      exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "run.sh: $name: ${runs:-?} inputs, nothing found"
  done
}

usage() {
  echo "usage: ./run.sh [-j N] test [--sanitize] | ./run.sh [-j N] demo | ./run.sh format [--check]" \
       "| ./run.sh [-j N] package | ./run.sh [-j N] fuzz [SECONDS]" >&2
  exit 64
}

if [ "${1:-}" = "-j" ]; then
  [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || usage
  JOBS=$2
  shift 2
elif [[ "${1:-}" =~ ^-j([1-9][0-9]*)$ ]]; then
  JOBS=${BASH_REMATCH[1]}
  shift
fi
[[ "$JOBS" =~ ^[1-9][0-9]*$ ]] || usage

case "${1:-}" in
  test)
    install_packages
    shift
    run_tests "$@"
    ;;
  demo)
    install_packages
    run_demo
    ;;
  format)
    install_packages
    shift
    run_format "$@"
    ;;
  package)
    install_packages
    install_packages "${PACKAGING_PACKAGES[@]}"
    run_package
    ;;
  fuzz)
    install_packages
    install_packages "${FUZZ_PACKAGES[@]}"
    shift
    run_fuzz "$@"
    ;;
  *)
    usage
    ;;
esac
