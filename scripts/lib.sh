# Shared by the commands in this folder: their help text, package installation and building.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Prints the calling script's opening comment and exits when the arguments hold --help.
help_if_asked() {
    local argument
    for argument in "$@"; do
        if [[ $argument == --help || $argument == -h ]]; then
            sed -n '2,/^[^#]/s/^# \?//p' "$0"
            exit 0
        fi
    done
}

# Installs whatever is missing of the named groups of packages.txt.
need_packages() {
    local group package missing=() as_root=()
    for group in "$@"; do
        for package in $(sed -n "s/^$group: //p" "$root/scripts/packages.txt"); do
            [[ $(dpkg-query -Wf '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
        done
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}" >&2
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]: brings the targets up to date in build/PRESET.
build() {
    local preset=$1
    shift
    need_packages build
    [[ -f $root/build/$preset/build.ninja ]] || cmake -S "$root" --preset "$preset" >&2
    ninja --quiet -C "$root/build/$preset" "$@" >&2
}

# has_option OPTION [ARGUMENT...]: whether the arguments hold the option, with its value apart or after "=".
has_option() {
    local option=$1 argument
    shift
    for argument in "$@"; do
        [[ $argument == "$option" || $argument == "$option="* ]] && return 0
    done
    return 1
}
