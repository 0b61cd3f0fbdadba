# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by ./run and ./run-tests: installs missing Debian packages and builds.
# Sourced, not run; expects ZYK_ROOT to be set by the caller.

ZYK_BUILD_DIR="${ZYK_BUILD_DIR:-$ZYK_ROOT/build}"

# What building and running the program needs; dpkg-dev gives Debian's
# hardening flags (dpkg-buildflags), which every build uses; libgif-dev
# (giflib) writes the animation; libpng-dev decodes the form's icons.
ZYK_BUILD_PACKAGES=(cmake g++ make dpkg-dev qt6-base-dev qt6-svg-dev libgif-dev libpng-dev
    fonts-dejavu-core qt6-translations-l10n)
# What the tests need on top: a virtual X server for the whole-program test and
# the tools that find, inspect and photograph its window; the format checker;
# poppler-utils, which turns a printed worksheet (PDF) into an image. The
# package check needs dpkg-shlibdeps, the desktop and AppStream validators,
# hardening-check (devscripts) and lintian, xmllint (libxml2-utils) and
# update-mime-database (shared-mime-info) for the lesson files' type; openbox
# frames the window on the small virtual screen.
ZYK_TEST_PACKAGES=(xvfb xauth x11-utils xdotool imagemagick python3 clang-format poppler-utils
    openbox dpkg-dev file desktop-file-utils appstream man-db bsdextrautils devscripts lintian
    libxml2-utils shared-mime-info)
# What the web page needs: Debian's Emscripten (its em++ needs Debian's acorn,
# which comes with it) and Python for putting the page together; its tests and
# benchmarks drive Debian's Chromium through puppeteer-core from npm, which
# needs Node and npm (Debian's, unless the machine has its own).
ZYK_WEB_PACKAGES=(emscripten python3 chromium)
zyk_web_packages()
{
    local -a packages=("${ZYK_WEB_PACKAGES[@]}")
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
    zyk_install_packages "${packages[@]}"
}

# zyk_web_build: builds the page (preset web, folder build-web) and sets
# ZYK_WEB_PAGE to the HTML file.
zyk_web_build()
{
    # em++ finds Debian's acorn through NODE_PATH when node is not Debian's.
    export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
    zyk_preset_build web zykloide_html
    ZYK_WEB_PAGE="$ZYK_ROOT/build-web/zykloide.html"
}

# What the benchmarks need on top: nothing, they time themselves (benchmarks/interleaved.h).
ZYK_BENCH_PACKAGES=()
# What the fuzz targets need on top: clang and its runtime with libFuzzer and
# the sanitizers.
ZYK_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

zyk_fail()
{
    printf '%s: %s\n' "$(basename "$0")" "$*" >&2
    exit 1
}

zyk_missing_packages()
{
    # One dpkg-query for all of them: a package it does not know is missing too.
    local installed p
    installed=$(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null |
        awk '$2 == "install" && $3 == "ok" && $4 == "installed" { print $1 }') || true
    for p in "$@"; do
        grep -qxF "$p" <<<"$installed" || printf '%s\n' "$p"
    done
}

zyk_install_packages()
{
    command -v dpkg-query >/dev/null ||
        zyk_fail "this needs a Debian system (dpkg-query was not found)"
    local missing
    mapfile -t missing < <(zyk_missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0

    local -a as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null ||
            zyk_fail "missing Debian packages: ${missing[*]}. Run this as root, or install sudo, or install them yourself: apt-get install ${missing[*]}"
        as_root=(sudo)
    fi
    echo "Installing missing Debian packages: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq ||
        zyk_fail "apt-get update failed; check the network and the package sources"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
        zyk_fail "could not install: ${missing[*]}"
}

# Shows the build's progress from make's "[ 42%] Building ..." lines: on a
# terminal one line that keeps being rewritten, elsewhere a line for every
# tenth of the way; the compiler's own output stays in the log.
zyk_progress()
{
    local line percent what last=-10 shown=""
    while IFS= read -r line; do
        [[ "$line" =~ ^\[\ *([0-9]+)%\]\ (Building|Linking)\ .*\ ([^\ ]+)$ ]] || continue
        percent=${BASH_REMATCH[1]}
        what=${BASH_REMATCH[3]##*/}
        what=${what%.o}
        [ "${BASH_REMATCH[2]}" = Linking ] && what="linking $what"
        if [ -t 1 ]; then
            printf '\r\033[K  %3d %%  %s' "$percent" "$what"
            shown=1
        elif [ "$percent" -ge $((last + 10)) ]; then
            printf '  %3d %%  %s\n' "$percent" "$what"
            last=$percent
        fi
    done
    [ -n "$shown" ] && printf '\r\033[K'
    return 0
}

# zyk_build [cmake options...] [-- build targets...]
zyk_build()
{
    local -a options=() targets=()
    while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
        options+=("$1")
        shift
    done
    [ "$#" -gt 0 ] && shift
    targets=("$@")

    mkdir -p "$ZYK_BUILD_DIR"
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}")
    # A build folder configured with these options is left as it is: the build
    # itself configures again when a CMake file changed.
    zyk_configured_with "$ZYK_BUILD_DIR" "${options[@]}" ||
        cmake -S "$ZYK_ROOT" -B "$ZYK_BUILD_DIR" "${options[@]}" >"$ZYK_BUILD_DIR/configure.log" 2>&1 || {
        cat "$ZYK_BUILD_DIR/configure.log" >&2
        zyk_fail "configuring the build failed (see above)"
    }
    local -a target_args=()
    [ "${#targets[@]}" -gt 0 ] && target_args=(--target "${targets[@]}")
    echo "Building in ${ZYK_BUILD_DIR#"$ZYK_ROOT"/} (the first build takes several minutes) ..."
    cmake --build "$ZYK_BUILD_DIR" -j"$(nproc)" "${target_args[@]}" 2>&1 |
        tee "$ZYK_BUILD_DIR/build.log" | zyk_progress || {
        grep -E -B2 -A8 'error|Error' "$ZYK_BUILD_DIR/build.log" | tail -n 60 >&2
        zyk_fail "the build failed; the whole log is $ZYK_BUILD_DIR/build.log"
    }
}

# zyk_configured_with FOLDER [-DNAME=VALUE...]: the folder holds a configured
# build whose cache has every one of these values.
zyk_configured_with()
{
    local dir="$1" option line
    shift
    [ -f "$dir/CMakeCache.txt" ] && { [ -f "$dir/Makefile" ] || [ -f "$dir/build.ninja" ]; } || return 1
    for option in "$@"; do
        [[ "$option" =~ ^-D([A-Za-z0-9_]+)(:[A-Z]+)?=(.*)$ ]] || return 1
        line=$(grep -m 1 "^${BASH_REMATCH[1]}:[A-Z]*=" "$dir/CMakeCache.txt") || return 1
        [ "${line#*=}" = "${BASH_REMATCH[3]}" ] || return 1
    done
}

# A heading for one phase of ./run-tests, with the time taken so far.
zyk_phase()
{
    printf '\n==== %s ==== (%d:%02d min so far)\n' "$*" $((SECONDS / 60)) $((SECONDS % 60))
}

# zyk_preset_build PRESET [targets...]: configures and builds a CMake preset of
# the source tree quietly, with the log in the preset's build folder.
zyk_preset_build()
{
    local preset="$1" dir="$ZYK_ROOT/build-$1"
    shift
    mkdir -p "$dir"
    # Configured once; the build configures again when a CMake file changes,
    # and a changed preset is configured anew here.
    if ! zyk_configured_with "$dir" || [ "$ZYK_ROOT/CMakePresets.json" -nt "$dir/CMakeCache.txt" ]; then
        cmake --preset "$preset" -S "$ZYK_ROOT" >"$dir/configure.log" 2>&1 || {
            cat "$dir/configure.log" >&2
            zyk_fail "configuring the $preset build failed (see above)"
        }
    fi
    local -a target_args=()
    [ "$#" -gt 0 ] && target_args=(--target "$@")
    echo "Building in build-$preset ..."
    cmake --build "$dir" -j"$(nproc)" "${target_args[@]}" >"$dir/build.log" 2>&1 || {
        grep -E -B2 -A8 'error|Error' "$dir/build.log" | tail -n 60 >&2
        zyk_fail "the $preset build failed; the whole log is $dir/build.log"
    }
}

# The sanitizers halt on the first error and print where it happened. Leak
# reports name their suppressions file, whose every entry says why.
zyk_sanitizer_env()
{
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
    export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ZYK_ROOT/tests/lsan.supp:print_suppressions=0}"
}

# The whole test suite built with ASan and UBSan (preset asan).
zyk_sanitizer_suite()
{
    zyk_preset_build asan
    zyk_sanitizer_env
    (cd "$ZYK_ROOT/build-asan" &&
        QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)") ||
        zyk_fail "some tests failed under ASan+UBSan (see above)"
}

# zyk_fuzz SECONDS: builds the libFuzzer targets (preset fuzz) and runs each
# for SECONDS, one after the other, from the corpus kept in build-fuzz (seeded
# from tests/script/fuzz_corpus). A finding ends it with exit status 1 and
# leaves its reproducer in build-fuzz/findings/TARGET/.
zyk_fuzz()
{
    local seconds="$1" dir="$ZYK_ROOT/build-fuzz" entry
    zyk_preset_build fuzz fuzz_script fuzz_lesson fuzz_front_input fuzz_vertices fuzz_raster
    zyk_sanitizer_env
    # folder/target: the script targets start from the script corpus and know
    # the tags; the others start from nothing.
    for entry in script/fuzz_script script/fuzz_lesson lesson/fuzz_front_input draw/fuzz_vertices raster/fuzz_raster; do
        local target="${entry#*/}" folder="${entry%/*}"
        local corpus="$dir/corpus/$target" findings="$dir/findings/$target" log="$dir/$target.log"
        local -a seeds=() dict=()
        if [ "$folder" = script ]; then
            seeds=("$ZYK_ROOT/tests/script/fuzz_corpus")
            dict=(-dict="$ZYK_ROOT/tests/script/fuzz_script.dict")
        fi
        mkdir -p "$corpus" "$findings"
        echo "$target: fuzzing for $seconds s ..."
        # -timeout: one input that runs 10 s counts as a hang (and no slower
        # input is kept as a "slow unit"); -malloc_limit_mb: a single
        # allocation of more than 512 MB counts as unbounded.
        if ! "$dir/tests/$folder/$target" -max_total_time="$seconds" -timeout=10 -report_slow_units=11 \
            -malloc_limit_mb=512 -rss_limit_mb=2048 -print_final_stats=1 \
            "${dict[@]}" -artifact_prefix="$findings/" \
            "$corpus" "${seeds[@]}" >"$log" 2>&1; then
            grep -E -A30 '^(==[0-9]+==ERROR|.*runtime error|ALARM|==[0-9]+== ERROR)' "$log" | head -n 40 >&2 ||
                tail -n 40 "$log" >&2
            local reproducer
            reproducer="$(ls -t "$findings" 2>/dev/null | head -n 1)"
            echo "$target found a fault; the whole log is ${log#"$ZYK_ROOT"/}" >&2
            [ -n "$reproducer" ] &&
                echo "reproduce with: build-fuzz/tests/$folder/$target build-fuzz/findings/$target/$reproducer" >&2
            zyk_fail "fuzzing $target found a fault"
        fi
        local runs coverage
        runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
        coverage="$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | tr -dc 0-9)"
        echo "$target: ${runs:-?} runs, coverage ${coverage:-?} edges, no findings"
        # A target's own summary at exit (fuzz_raster: the calls it compared).
        grep "^$target: " "$log" || true
    done
}
