#!/usr/bin/env bash
# version_resource_test.sh WINDRES RESOURCE-SCRIPT|PROGRAM.exe
# Prints the resources of a program file, or of the resource script compiled with the MinGW resource
# compiler, back as text, and compares the icon group and the version block with what the program file
# must carry.
set -euo pipefail
windres=$1
input=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ $input == *.rc ]]; then
  # Without the MinGW C compiler, windres needs the host's preprocessor.
  "$windres" --preprocessor=cpp -i "$input" -O res -o "$work/program.res"
  "$windres" -i "$work/program.res" -O rc >"$work/program.rc"
else
  "$windres" -i "$input" -O rc >"$work/program.rc"
fi

# The top-level block that starts with the line matching $1, blanks squeezed. A program file keeps no
# memory flags for its resources, which a compiled script still names.
block() {
  sed -n "/$1/,/^END/p" "$work/program.rc" | sed 's/[[:space:]]\+/ /g; s/ MOVEABLE DISCARDABLE$//'
}

status=0
check() {  # name, actual, expected
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1 differs:"
    diff <(echo "$3") <(echo "$2") || true
    status=1
  fi
}

check "icon group" "$(block '^1 14 .*RT_GROUP_ICON')" '1 14 /* RT_GROUP_ICON */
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
