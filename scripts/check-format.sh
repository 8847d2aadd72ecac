#!/usr/bin/env bash
# Checks that the C++ lines changed since a base revision follow .clang-format; lines nobody
# changed are left as they are (the tree is never reformatted as a whole).
# Usage: scripts/check-format.sh [BASE]   BASE defaults to HEAD: the uncommitted change.
# To apply the fixes it shows: git clang-format BASE
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."

base="${1:-HEAD}"
if ! git rev-parse --verify --quiet "$base^{commit}" >/dev/null; then
  echo "check-format: no such revision: $base" >&2
  exit 2
fi
if ! git clang-format -h >/dev/null 2>&1; then
  echo "check-format: git clang-format is missing (scripts/install-deps.sh installs clang-format)" >&2
  exit 2
fi

out=$(git clang-format --diff --extensions h,hpp,cpp,cc,inl "$base" --)
case "$out" in
  "" | "no modified files to format" | "clang-format did not modify any files")
    exit 0 ;;
esac
printf '%s\n' "$out"
echo "check-format: the changed lines above differ from .clang-format (fix: git clang-format $base)" >&2
exit 1
