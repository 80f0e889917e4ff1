#!/usr/bin/env bash
# Checks that the module's library needs only the host and the C++ runtime, and that every symbol it exports
# belongs to its interface: a class, function or switch marked VANTREL_API in the public headers, or an entry
# point of the host's module protocol. Weak copies of the standard library's templates and of the host's classes,
# which every user of them may carry, are let through.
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
declare -A shared=([std]=1 [__gnu_cxx]=1)
while read -r name; do shared[$name]=1; done < <(
    grep -rhoE '(class|struct) HOST_API [A-Za-z_][A-Za-z0-9_]*' "$host_headers" | awk '{print $3}'
)

# Each defined symbol as its kind, the name it belongs to (its outermost class or namespace, or itself), and its
# whole demangled name.
while IFS=$'\t' read -r kind owner name; do
    [[ -n ${interface[$owner]:-} ]] && continue
    [[ $kind =~ ^[WVu]$ && -n ${shared[$owner]:-} ]] && continue
    echo "$module exports $name"
    status=1
done < <(nm -D --defined-only -C "$module" | sed -E \
    -e 's/^[0-9a-f]+ ([A-Za-z]) (.*)$/\1\t\2\t\2/' \
    -e ':strip' \
    -e 's/\t((typeinfo name|typeinfo|vtable|VTT|construction vtable|guard variable|(non-)?virtual thunk) (for|to) )([^\t]*\t)/\t\5/' \
    -e 't strip' \
    -e 's/\t(operator[^ (\t]+|[A-Za-z_][A-Za-z0-9_]*)[^\t]*\t/\t\1\t/')

exit $status
