#!/bin/sh
# Starts the editor in the demo tree with a simulated radio on DEMO/COM1 for as
# long as the editor runs; the radio's memory is kept in DEMO/radio.bin and what
# it answers is logged in DEMO/radsim.log. The file DEMO/LPT1 is its printer.
#
#   tools/run_demo.sh BIN_DIR DEMO_DIR
set -u
bin=$1
demo=$2
"$bin/radkit_demo_setup" "$demo" || exit 1

link="$demo/COM1"
if [ -L "$link" ]; then rm -f "$link"; fi  # left by a radio that was killed
set -- --link "$link" --save "$demo/radio.bin" --log -
if [ -f "$demo/radio.bin" ]; then set -- "$@" --image "$demo/radio.bin"; fi
"$bin/radsim" "$@" >"$demo/radsim.log" 2>&1 &
radio=$!
trap 'kill $radio 2>/dev/null; wait $radio' EXIT
trap 'exit 130' INT TERM HUP

# A radio that ended is a zombie until waited for: kill -0 would still find it.
running() { [ -d /proc/$radio ] && ! grep -q '^State:.*Z' /proc/$radio/status 2>/dev/null; }
tries=0
while [ ! -L "$link" ]; do
  if ! running || [ $tries -ge 100 ]; then
    cat "$demo/radsim.log" >&2
    echo "The demo radio did not start." >&2
    exit 1
  fi
  sleep 0.1
  tries=$((tries + 1))
done

printer="$demo/LPT1"
[ -e "$printer" ] || : >"$printer"

cd "$demo/work" && RADKIT_DRIVE_C="$demo/drive_c" RADKIT_COM1="$link" RADKIT_LPT1="$printer" "$bin/radprog"
