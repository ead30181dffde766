#!/usr/bin/env bash
# Fuzzes every target in tests/fuzz with clang's libFuzzer, under AddressSanitizer and UBSan.
#   tools/ci/fuzz.sh [SECONDS]   seconds per target, default 60
# Without clang++ it says so and succeeds: the GCC builds still replay the seed corpus (./test).
# Each target starts from tests/fuzz/corpus/NAME/ and adds what it finds to a scratch folder in
# the build folder, so the repository's seeds stay as they are. A crashing input is kept as
# BUILD/fuzz-crashes/NAME/crash-*; the script then exits 1.
# KW_FUZZ_BUILD_DIR (default build-fuzz) and KW_JOBS override the build folder and parallelism.
set -uo pipefail
cd "$(dirname "$0")/../.."

SECONDS_PER_TARGET=${1:-60}
BUILD_DIR=${KW_FUZZ_BUILD_DIR:-build-fuzz}
JOBS=${KW_JOBS:-$(nproc)}

if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ is not installed; skipping (install clang to fuzz)"
    exit 0
fi

names=()
for source in tests/fuzz/*Fuzz.cpp; do
    name=${source##*/}
    names+=("${name%Fuzz.cpp}")
done

# Coverage for the game's code too, not only the targets: every file gets fuzzer-no-link.
cmake -S . -B "$BUILD_DIR" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_SANITIZE=ON -DKW_TESTS=OFF -DKW_BENCH=OFF \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null || exit 1
cmake --build "$BUILD_DIR" -j "$JOBS" --target "${names[@]/#/kw_fuzz_}" || exit 1

failed=()
for name in "${names[@]}"; do
    seeds=tests/fuzz/corpus/$name
    work=$BUILD_DIR/fuzz-work/$name
    crashes=$BUILD_DIR/fuzz-crashes/$name
    mkdir -p "$seeds" "$work" "$crashes"
    extra=()
    [ -f "tests/fuzz/$name.dict" ] && extra+=("-dict=tests/fuzz/$name.dict")
    echo "=== fuzzing $name for ${SECONDS_PER_TARGET}s"
    # New inputs go to the first folder. Our own stderr lines (damaged settings and so on) are
    # muted; libFuzzer and the sanitizers still report.
    if "$BUILD_DIR/kw_fuzz_$name" -max_total_time="$SECONDS_PER_TARGET" -timeout=30 -close_fd_mask=3 \
        -print_final_stats=1 -artifact_prefix="$crashes/" "${extra[@]}" "$work" "$seeds"; then
        echo "=== $name: no crash"
    else
        echo "=== $name: CRASHED; inputs in $crashes"
        failed+=("$name")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    printf 'fuzz: crashes in %s\n' "${failed[*]}"
    exit 1
fi
echo "fuzz: every target ran ${SECONDS_PER_TARGET}s without a crash"
