#!/usr/bin/env bash
# Checks that the module's library needs only the host and the C++ runtime, and that every symbol it exports
# belongs to its interface: a class, function or switch marked VANTREL_API in the public headers, or an entry
# point of the host's module protocol. Weak copies of the standard library's templates, of the host's classes and
# of function types' type information, which every user of them may carry, are let through.
#   check-library.sh MODULE MODULE_HEADERS HOST_HEADERS
set -euo pipefail
module=$1
headers=$2
host_headers=$3

status=0

allowed_needed='^(libhost\.so|libstdc\+\+\.so\.[0-9]+|libm\.so\.[0-9]+|libgcc_s\.so\.[0-9]+|libc\.so\.[0-9]+|ld-linux-[a-z0-9_-]+\.so\.[0-9]+)$'
while read -r needed; do
    if ! [[ $needed =~ $allowed_needed ]]; then
        echo "$module needs $needed"
        status=1
    fi
done < <(readelf -d "$module" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')

# The names the headers mark for export: classes, then functions, operators and switches.
declare -A interface=()
while read -r name; do interface[$name]=1; done < <(
    grep -rhoE '(class|struct) VANTREL_API [A-Za-z_][A-Za-z0-9_]*' "$headers" | awk '{print $3}'
    grep -rhE '^(extern )?VANTREL_API ' "$headers" |
        sed -E 's/\(\*([A-Za-z_][A-Za-z0-9_]*)\).*/ \1/; s/\(.*//; s/;.*//' | awk '{print $NF}'
)
for entry in DllMain odrxCreateModuleObject acrxGetApiVersion odrxGetAPIVersion acrxEntryPoint; do
    interface[$entry]=1
done
declare -A shared=([std]=1 [__gnu_cxx]=1 ['(function type)']=1)
while read -r name; do shared[$name]=1; done < <(
    grep -rhoE '(class|struct) HOST_API [A-Za-z_][A-Za-z0-9_]*' "$host_headers" | awk '{print $3}'
)

# Each defined symbol as its kind, the name it belongs to (its outermost class or namespace, or itself), and its
# demangled name. The owner is taken from the mangled name, since a demangled one may begin with a return type.
while IFS=$'\t' read -r kind owner mangled; do
    [[ -n ${interface[$owner]:-} ]] && continue
    [[ $kind =~ ^[WVu]$ && -n ${shared[$owner]:-} ]] && continue
    echo "$module exports $(c++filt "$mangled")"
    status=1
done < <(nm -D --defined-only "$module" | awk '
    BEGIN {
        split("ml * pl + mi - dv / eq == ne != lt < gt > le <= ge >= ls << rs >> aS = ix [] cl ()", codes, " ")
        for (i = 1; i in codes; i += 2) operators[codes[i]] = "operator" codes[i + 1]
    }
    function ownerOf(symbol,    rest, length_) {
        if (symbol !~ /^_Z/) return symbol
        rest = substr(symbol, 3)
        # The type information of a function type, which checked indirect calls carry.
        if (rest ~ /^T[IS]F/) return "(function type)"
        # Special names: tables, thunks and guards name the entity that follows them.
        sub(/^(T[VIST]|GV|Thn?[0-9]+_|Tvn?[0-9]+_n?[0-9]+_|Tc.*_)/, "", rest)
        sub(/^Z/, "", rest)
        sub(/^N/, "", rest)
        sub(/^[rVKRO]+/, "", rest)
        if (rest ~ /^S[tabsiod]/) return "std"
        if (match(rest, /^[0-9]+/)) {
            length_ = substr(rest, 1, RLENGTH) + 0
            return substr(rest, RLENGTH + 1, length_)
        }
        if (substr(rest, 1, 2) in operators) return operators[substr(rest, 1, 2)]
        return rest
    }
    NF >= 3 { printf "%s\t%s\t%s\n", $2, ownerOf($3), $3 }')

exit $status
