#!/usr/bin/env bash
# The unity build's reading of file-local names: two sources that declare the same name in an
# unnamed namespace (or `static` at namespace scope) are both kept apart; names inside a function,
# a class or a named namespace, and different names, keep a source in its batch.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/unity_own_units.py"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failed=0

write() { printf '%b' "$2" >"$tmp/$1"; }
# expect "NAMES KEPT APART" FILE...: the files the script names, space-separated, in its order.
expect() {
  local want="$1"; shift
  local got
  got="$(cd "$tmp" && python3 "$script" "$@" | tr '\n' ' ' | sed 's/ $//')"
  if [ "$got" != "$want" ]; then
    echo "FAIL: $* -> '$got', expected '$want'"
    failed=$((failed + 1))
  fi
}

write a.cpp 'namespace game {\nnamespace {\nconst int kLimit = 3;\nvoid clickSound() {}\n}  // namespace\n}\n'
write b.cpp 'namespace game {\nnamespace {\nstruct Frame { int x; };\nvoid clickSound() {\n  int kLimit = 1;\n}\n}\n}\n'
write c.cpp 'namespace game {\nnamespace {\nconst std::array<const char*, 2> kNames{\n  "a", "b"};\n}\nvoid Thing::run() { int kLimit = 2; }\n}\n'
write d.cpp 'namespace game {\nnamespace {\nconst std::array<Name, 3> kNames{{\n}};\n}\n}\n'
write e.cpp 'static int helper(int v) { return v; }\n/* namespace { int kLimit; } */\nnamespace game { struct Frame; }\n'
write f.cpp 'namespace { int helper = 0; }\nclass Frame {\n  static int kLimit;\n};\n'

expect "a.cpp b.cpp" a.cpp b.cpp          # the same function in two unnamed namespaces
expect "" a.cpp c.cpp                     # a local variable of a function is no file-local name
expect "c.cpp d.cpp" c.cpp d.cpp          # the same constant, of two types
expect "" b.cpp e.cpp                     # a declaration in a named namespace, a commented one
expect "e.cpp f.cpp" e.cpp f.cpp          # a static function and an unnamed namespace's variable
expect "" a.cpp d.cpp f.cpp               # a class's static member is the class's, not the file's

if [ $failed -ne 0 ]; then exit 1; fi
echo "unity_own_units: every case as expected"
