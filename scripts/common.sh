# Shared by ./run and ./test. Source it from the repository's root.

# Installs the missing packages of the named sections of packages.txt.
install_packages() {
    local section package missing=() sudo=()
    for section in "$@"; do
        for package in $(awk -v want="[$section]" '/^\[/ { on = $0 == want; next } on && /^[a-z]/' packages.txt); do
            [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
        done
    done
    ((${#missing[@]})) || return 0
    echo "Installing ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# One job for each core, as long as each has a gibibyte of memory.
jobs=${JOBS:-$(awk -v cores="$(nproc)" '/^MemTotal/ { n = int($2 / 1048576); print n < 1 ? 1 : n < cores ? n : cores }' /proc/meminfo)}
