#!/usr/bin/env bash
# Checks that the code example of the README is the consumer project's program, line for line, so that the
# example a reader copies is the one that CI builds and runs.
#   check-readme.sh README EXAMPLE
set -euo pipefail
readme=$1
example=$2

shown=$(awk '/^```cpp$/ { inside = 1; next } inside && /^```$/ { exit } inside { print }' "$readme")
if [[ -z $shown ]]; then
    echo "$readme has no C++ example"
    exit 1
fi
diff -u --label "$readme" --label "$example" <(printf '%s\n' "$shown") "$example"
