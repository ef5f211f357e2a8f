#!/usr/bin/env bash
# The link check of CI: every library built once as a shared library that may leave no symbol
# undefined, so a library that calls another without naming it on its link line fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${VELONDO_LINK_TREE:-build-links}
start=$SECONDS
cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Debug -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF \
    "-DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-undefined" >/dev/null
cmake --build "$tree" -j"$(nproc)" --target velondo_libraries
echo "link check: $((SECONDS - start)) s"
