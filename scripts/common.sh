# Shared by ./run and ./test: the Debian packages the project builds and tests with, installed
# when missing (through sudo when not root), and the build commands.

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev libpng-dev zlib1g-dev
    qt6-multimedia-dev libxcb1-dev libxcb-xfixes0-dev
    libgtk2.0-dev libsqlite3-dev
    fonts-liberation qt6-translations-l10n
)
test_packages=(
    libgtest-dev g++-multilib clang libclang-rt-14-dev
    libx11-dev xvfb xdotool imagemagick sqlite3 xcompmgr
    x11-utils x11-xserver-utils pulseaudio pulseaudio-utils
)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

# configure_and_build DIR CMAKE_ARGS... [-- TARGETS...]
configure_and_build() {
    local dir=$1; shift
    local args=() targets=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do args+=("$1"); shift; done
    [ "${1:-}" = "--" ] && { shift; targets=("$@"); }
    cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" >/dev/null
    if [ ${#targets[@]} -gt 0 ]; then
        cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
    else
        cmake --build "$dir" -j "$jobs"
    fi
}
