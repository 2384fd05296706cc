#!/usr/bin/env bash
# Installs the OpenMoji icon set (npm package @iconify-json/openmoji, CC BY-SA 4.0) into a temporary
# folder and prints the path of its icons.json. Nothing of it is kept in the repository.
#   tools/artwork/fetch-openmoji.sh DIR
set -euo pipefail
dir="${1:?usage: fetch-openmoji.sh DIR}"
mkdir -p "$dir"
npm install --silent --no-audit --no-fund --prefix "$dir" @iconify-json/openmoji >&2
echo "$dir/node_modules/@iconify-json/openmoji/icons.json"
