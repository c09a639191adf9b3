# Shared by scripts/run, scripts/test and scripts/bench: installs what is
# missing and builds a tree. Sourced, not run.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

# Installs the Debian packages of the list that are not installed yet.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

base_packages=(cmake ninja-build g++ qt6-base-dev)
# For the editor on a private X server: the server, the input tool, the
# headers of the tests' second X client, and a font for the window's text.
x11_packages=(xvfb xdotool libxcb1-dev fonts-dejavu-core)
# For the settings tests' file system whose file fails to read part way.
fuse_packages=(pkgconf libfuse3-dev)

# Configures (once) and builds one of the presets of CMakePresets.json.
build_preset() {
    local preset=$1
    (cd "$root" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j "$jobs")
}
