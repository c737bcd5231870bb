#!/usr/bin/env bash
# Fails when any shared object in the folder has a symbol bound UNIQUE.
set -u
dir=$1
found=0
checked=0
for lib in "$dir"/*.so "$dir"/*.CORE; do
  [ -e "$lib" ] || continue
  checked=$((checked + 1))
  hits=$(readelf -sW "$lib" | awk '$5 == "UNIQUE"')
  if [ -n "$hits" ]; then
    echo "UNIQUE symbols in $lib:"
    echo "$hits"
    found=1
  fi
done
if [ "$checked" -eq 0 ]; then
  echo "no libraries found in $dir"
  exit 1
fi
echo "checked $checked libraries"
exit $found
