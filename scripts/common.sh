# Shared by scripts/run, scripts/test, scripts/bench and scripts/windows:
# installs what is missing and builds a tree. Sourced, not run.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Build and test jobs: one per processor, or TAVRENOX_JOBS of them where
# other work shares the machine.
jobs=${TAVRENOX_JOBS:-$(nproc 2>/dev/null || echo 2)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "TAVRENOX_JOBS is a number of jobs, not \"$jobs\"" >&2
    exit 2
fi

# Runs apt-get as root. Another apt-get or dpkg at work holds the package
# manager's locks: dpkg's lock is waited for by apt-get itself, the package
# lists' and the download cache's are not, so the command is tried again
# while one of those is held, for up to ten minutes.
apt_get() {
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    local log
    log=$(mktemp)
    local waited=0 status
    while :; do
        status=0
        DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 "$@" \
            >"$log" 2>&1 || status=$?
        if [ "$status" -eq 0 ] || ! grep -q 'Could not get lock' "$log" || [ "$waited" -ge 600 ]
        then
            break
        fi
        [ "$waited" -gt 0 ] || echo "Waiting for another package manager to finish"
        sleep 5
        waited=$((waited + 5))
    done
    [ "$status" -eq 0 ] || cat "$log" >&2
    rm -f "$log"
    return "$status"
}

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
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# The toolkit's French translation is built into the program; it has to be
# that of the toolkit's own version (check_qt_translations).
base_packages=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n)
# For the editor on a private X server: the server, the input tool, the
# tool that gives the server a French keyboard, a window manager and the tool
# that tells when it runs, the headers of the tests' second X client, and a
# font for the window's text.
x11_packages=(xvfb xdotool x11-xkb-utils openbox x11-utils libxcb1-dev fonts-dejavu-core)
# For the settings tests' file system whose file fails to read part way.
fuse_packages=(pkgconf libfuse3-dev)

# The toolkit's French translation matches the toolkit's version: texts of
# another version would leave some of its menus in English.
check_qt_translations() {
    local base translations
    base=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    translations=$(dpkg-query -W -f='${Version}' qt6-translations-l10n)
    base=${base#*:}
    translations=${translations#*:}
    if [ "${base%%[-+~]*}" != "${translations%%[-+~]*}" ]; then
        echo "qt6-translations-l10n $translations is not of the version of qt6-base-dev $base" >&2
        return 1
    fi
}

# Configures (once) and builds one of the presets of CMakePresets.json.
build_preset() {
    local preset=$1
    check_qt_translations
    (cd "$root" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j "$jobs")
}
