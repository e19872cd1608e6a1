#!/usr/bin/env bash
# version_resource_test.sh WINDRES RESOURCE-SCRIPT
# Compiles the resource script with the MinGW resource compiler, prints the compiled resources back as
# text, and compares the icon group and the version block with what the program file must carry.
set -euo pipefail
windres=$1
script=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Without the MinGW C compiler, windres needs the host's preprocessor.
"$windres" --preprocessor=cpp -i "$script" -O res -o "$work/program.res"
"$windres" -i "$work/program.res" -O rc >"$work/program.rc"

# The top-level block that starts with the line matching $1, blanks squeezed.
block() {
  sed -n "/$1/,/^END/p" "$work/program.rc" | sed 's/[[:space:]]\+/ /g'
}

status=0
check() {  # name, actual, expected
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1 differs:"
    diff <(echo "$3") <(echo "$2") || true
    status=1
  fi
}

check "icon group" "$(block '^1 14 .*RT_GROUP_ICON')" '1 14 /* RT_GROUP_ICON */ MOVEABLE DISCARDABLE
BEGIN
 0, 1, 3, /* Has 3 elements. */
 /* "width height colors pad", planes, bits, bytes, index. */
 "\040\040\002\000", 1, 1, 0x130L, 1, /* Element no 1. */
 "\040\040\020\000", 1, 4, 0x2e8L, 2, /* Element no 2. */
 "\020\020\020\000", 1, 4, 0x128L, 3 /* Element no 3. */
END'

check "version block" "$(block '^1 VERSIONINFO')" '1 VERSIONINFO
 FILEVERSION 1, 0, 0, 0
 PRODUCTVERSION 1, 0, 0, 0
 FILEFLAGSMASK 0x3f
 FILEOS 0x40004
 FILETYPE 0x1
BEGIN
 BLOCK "StringFileInfo"
 BEGIN
 BLOCK "040904B0"
 BEGIN
 VALUE "CompanyName", "ZORPtoMOQ"
 VALUE "FileDescription", "ZORP to MOQ"
 VALUE "FileVersion", "1.00"
 VALUE "InternalName", "ZORPtoMOQ"
 VALUE "OriginalFilename", "ZORPtoMOQ.exe"
 VALUE "ProductName", "ZORP to MOQ"
 VALUE "ProductVersion", "1.00"
 END
 END
 BLOCK "VarFileInfo"
 BEGIN
 VALUE "Translation", 0x409, 1200
 END
END'

[ $status -eq 0 ] && echo "icon group and version block as expected"
exit $status
