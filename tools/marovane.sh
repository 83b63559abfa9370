#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   tools/marovane.sh run    install what is missing, build, start the program
#   tools/marovane.sh test   install what is missing, build, run every test
#   tools/marovane.sh sanitize
#                            build with AddressSanitizer and UndefinedBehaviorSanitizer
#                            (float-cast-overflow included) in build-sanitize, run every test
#   tools/marovane.sh fuzz [SECONDS]
#                            build the libFuzzer harnesses with clang in build-fuzz, replay
#                            their seeds and saved crashes, then fuzz each for SECONDS (60)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${MAROVANE_BUILD_DIR:-$here/build}"
jobs="${MAROVANE_JOBS:-$(nproc)}"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev
  strace
  fonts-liberation
  python3-pyftpdlib
  qt6-image-formats-plugins
  clang libclang-rt-14-dev
  gdal-bin
  poppler-utils
  xvfb openbox libxcb1-dev
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build_all() {
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" --parallel "$jobs"
}

case "${1:-}" in
  run)
    install_missing
    build_all
    exec "$build/appdir/marovane"
    ;;
  test)
    install_missing
    build_all
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" --timeout 600
    ;;
  sanitize)
    install_missing
    sbuild="${MAROVANE_SANITIZE_DIR:-$here/build-sanitize}"
    # No recovery: the first report fails its test. Leak reports are left
    # out: the test programs keep their QApplication for the process's life.
    flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
    cmake -S "$here" -B "$sbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMAROVANE_BENCH=OFF \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
    cmake --build "$sbuild" --parallel "$jobs"
    cd "$sbuild"
    # strict_string_checks makes every string interceptor read up to a NUL,
    # also where the caller bounds the string itself: libxkbcommon-x11's
    # xkb_x11_keymap_new_from_device hands strndup an X reply's atom name,
    # which has its length and no NUL, and the check reads past the reply.
    # That report is about the system library, not this program, and it
    # ends every test that opens an X display (the window-frame and launch
    # tests under Xvfb). Only interceptor calls made from that library are
    # let through; every check stays on for the program's own code.
    cat > "$sbuild/asan-suppressions.txt" <<'SUPP'
interceptor_via_lib:libxkbcommon-x11.so
SUPP
    ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1:suppressions=$sbuild/asan-suppressions.txt" \
      UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
      QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" --timeout 1800
    ;;
  fuzz)
    install_missing
    seconds="${2:-60}"
    fbuild="${MAROVANE_FUZZ_DIR:-$here/build-fuzz}"
    flags="-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
    CC=clang CXX=clang++ cmake -S "$here" -B "$fbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DMAROVANE_FUZZ=ON -DMAROVANE_BENCH=OFF -DCMAKE_CXX_FLAGS="$flags" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
    targets=$(cut -d' ' -f1 "$fbuild/fuzz/harnesses.txt")
    # shellcheck disable=SC2086
    cmake --build "$fbuild" --parallel "$jobs" --target $targets
    export ASAN_OPTIONS="detect_leaks=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    (cd "$fbuild" && ctest --output-on-failure -L fuzz)
    while read -r harness seeds; do
      # New inputs go into a corpus of the build folder, never into the seed folders.
      work="$fbuild/fuzz/corpus/$harness"
      mkdir -p "$work" "$fbuild/fuzz/findings"
      echo "== $harness for $seconds s"
      # shellcheck disable=SC2086
      "$fbuild/fuzz/$harness" -max_total_time="$seconds" -max_len=65536 -timeout=25 -rss_limit_mb=4096 \
        -artifact_prefix="$fbuild/fuzz/findings/$harness-" -print_final_stats=1 "$work" $seeds
    done < "$fbuild/fuzz/harnesses.txt"
    ;;
  *)
    echo "usage: tools/marovane.sh run|test|sanitize|fuzz [SECONDS]" >&2
    exit 2
    ;;
esac
