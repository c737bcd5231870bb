#!/usr/bin/env bash
# Fails unless the bridge library and the stream library export the copy members of their
# classes: the module, the host and each other link against them by name.
set -u
bridge=$1
marbix=$2
missing=0
check() {
  local lib=$1
  shift
  local demangled
  demangled=$(nm -D --defined-only -C "$lib" | cut -d' ' -f3-)
  for symbol in "$@"; do
    if ! grep -qxF -- "$symbol" <<<"$demangled"; then
      echo "not exported by $(basename "$lib"): $symbol"
      missing=1
    fi
  done
}
for lib in "$bridge" "$marbix"; do
  [ -f "$lib" ] || { echo "no library at $lib"; exit 1; }
done

bridge_symbols=("CMarbixTarget::CMarbixTarget(CMarbixTarget const&)"
                "CMarbixTarget::operator=(CMarbixTarget const&)")
for t in CProviderNetStream CProviderPlayerFile CProviderNetDownload; do
  bridge_symbols+=("CProviderOwner<$t>::CProviderOwner(CProviderOwner<$t> const&)"
                   "CProviderOwner<$t>::operator=(CProviderOwner<$t> const&)")
done
check "$bridge" "${bridge_symbols[@]}"

marbix_symbols=()
for c in CNetStream CNetStreamAsync CPlayerFile CNetDownload; do
  marbix_symbols+=("$c::$c($c const&)" "$c::operator=($c const&)")
done
check "$marbix" "${marbix_symbols[@]}"

[ "$missing" -eq 0 ] && echo "all $((${#bridge_symbols[@]} + ${#marbix_symbols[@]})) copy members exported"
exit $missing
