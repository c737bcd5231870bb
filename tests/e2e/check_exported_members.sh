#!/usr/bin/env bash
# Fails unless the module defines and exports every helper member the host links against by
# name: the observer list, and the copy members of the shared-data classes.
set -u
module=$1
if [ ! -f "$module" ]; then
  echo "no module at $module"
  exit 1
fi
demangled=$(nm -D --defined-only -C "$module" | cut -d' ' -f3-)
mangled=$(nm -D --defined-only "$module" | awk '{print $3}')

expected=(
  "CFMessageObserver::CFMessageObserver()"
  "CFMessageObserver::~CFMessageObserver()"
  "CFMessageObserver::operator=(CFMessageObserver const&)"
  "CFMessageSubject::CFMessageSubject()"
  "CFMessageSubject::CFMessageSubject(CFMessageSubject const&)"
  "CFMessageSubject::operator=(CFMessageSubject const&)"
  "CFMessageSubject::~CFMessageSubject()"
  "CFMessageSubject::AddObject(CFMessageObserver*)"
  "CFMessageSubject::DelObject(CFMessageObserver*)"
  "CFMessageSubject::GetObjects() const"
  "CFMessageSubject::GetObjectsCopy() const"
  "CStringSplit::CStringSplit(CStringSplit const&)"
  "CFIniFile::CFIniFile(CFIniFile const&)"
  "CFIniFile::operator=(CFIniFile const&)"
  "CFIniFile::~CFIniFile()"
  "vtable for CFIniFile"
  "CFTestTime::operator=(CFTestTime const&)"
  "CFChangeType::operator=(CFChangeType const&)"
  "CFScreenData::operator=(CFScreenData const&)"
  "CFString::operator=(CFString const&)"
  "CFSystemApi::operator=(CFSystemApi const&)"
  "CFUnitChange::operator=(CFUnitChange const&)"
  "CDataEnvironment::CDataEnvironment(CDataEnvironment const&)"
  "CDataEnvironment::operator=(CDataEnvironment const&)"
  "CMemoryDialog::CMemoryDialog()"
)
# Demangled, the deleting destructor looks like the others; it is asked for by its own name.
expected_mangled=(
  "_ZN9CFIniFileD0Ev"
)

missing=0
for symbol in "${expected[@]}"; do
  if ! grep -qxF -- "$symbol" <<<"$demangled"; then
    echo "not exported: $symbol"
    missing=1
  fi
done
for symbol in "${expected_mangled[@]}"; do
  if ! grep -qxF -- "$symbol" <<<"$mangled"; then
    echo "not exported: $symbol ($(c++filt "$symbol"), deleting)"
    missing=1
  fi
done
[ "$missing" -eq 0 ] && echo "all $((${#expected[@]} + ${#expected_mangled[@]})) members exported"
exit $missing
