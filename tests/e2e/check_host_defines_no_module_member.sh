#!/usr/bin/env bash
# Fails when the demo host defines a member of a module class: a host reaches the module's
# objects through their interfaces only, and compiles none of the module's sources.
set -u
host=$1
if [ ! -f "$host" ]; then
  echo "no host at $host"
  exit 1
fi
# A symbol table that cannot be read proves nothing: that fails too.
if ! symbols=$(nm -C --defined-only "$host") || [ -z "$symbols" ]; then
  echo "cannot read the symbols of $host"
  exit 1
fi
found=$(grep -E "(CWavernVideo2|CVideoWindowWnd|CUserVideoWindowBase|CQxVideoLiveView|CUserWindowWall)::" \
        <<<"$symbols" || true)
if [ -n "$found" ]; then
  echo "the host defines members of module classes:"
  echo "$found"
  exit 1
fi
echo "the host defines no member of a module class"
