#!/usr/bin/env bash
# Applies the committed .clang-format to every tracked C++ file, or, with --check, lists the files
# that differ from it and fails. Generated files are excluded here and nowhere else.
set -euo pipefail
cd "$(dirname "$0")/.."
generated='^diagram/dejavu_advances\.(cpp|h)$'
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -Ev "$generated")
if [[ "${1:-}" == --check ]]; then
  drift=()
  for f in "${files[@]}"; do
    clang-format --dry-run --Werror "$f" > /dev/null 2>&1 || drift+=("$f")
  done
  if ((${#drift[@]})); then
    echo "These files differ from .clang-format (bash scripts/format.sh applies it):" >&2
    printf '  %s\n' "${drift[@]}" >&2
    exit 1
  fi
  echo "clang-format: ${#files[@]} files as formatted"
else
  clang-format -i "${files[@]}"
fi
