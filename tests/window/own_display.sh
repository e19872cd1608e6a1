#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb on the first free display number), so that its pointer
# and keyboard focus are shared with no other test running at the same time.
set -euo pipefail

dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; wait $xvfb 2>/dev/null || true; rm -rf "$dir"' EXIT

# Xvfb writes the display number and a newline once it accepts connections.
for _ in $(seq 100); do
  [ "$(wc -l <"$dir/display")" -ge 1 ] && break
  kill -0 $xvfb 2>/dev/null || break
  sleep 0.1
done
if [ "$(wc -l <"$dir/display")" -lt 1 ]; then
  echo "own_display.sh: Xvfb did not start: $(cat "$dir/log")" >&2
  exit 1
fi
DISPLAY=:$(head -n 1 "$dir/display") "$@"
