# Shared by ./run and ./run-tests: installs missing Debian packages and builds.
# Sourced, not run; expects ZYK_ROOT to be set by the caller.

ZYK_BUILD_DIR="${ZYK_BUILD_DIR:-$ZYK_ROOT/build}"

# What building and running the program needs.
ZYK_BUILD_PACKAGES=(cmake g++ make qt6-base-dev qt6-svg-dev fonts-dejavu-core qt6-translations-l10n)
# What the tests need on top: a virtual X server for the whole-program test and
# the tools that find, inspect and photograph its window; the format checker;
# poppler-utils, which turns a printed worksheet (PDF) into an image. The
# package check needs dpkg-shlibdeps and the desktop and AppStream validators;
# openbox frames the window on the small virtual screen.
ZYK_TEST_PACKAGES=(xvfb xauth x11-utils xdotool imagemagick python3 clang-format poppler-utils
    openbox dpkg-dev file desktop-file-utils appstream man-db bsdextrautils)
# What the benchmarks need on top: nothing, they time themselves (benchmarks/interleaved.h).
ZYK_BENCH_PACKAGES=()

zyk_fail()
{
    printf '%s: %s\n' "$(basename "$0")" "$*" >&2
    exit 1
}

zyk_missing_packages()
{
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' ||
            printf '%s\n' "$p"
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
    cmake -S "$ZYK_ROOT" -B "$ZYK_BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" \
        >"$ZYK_BUILD_DIR/configure.log" 2>&1 || {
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
