#!/usr/bin/env bash
# Runs a test program on an X server of its own (Xvfb on the first free display) with a window
# manager (openbox), so that the test reads what the screen shows, and stops both on every way out:
# the test's end, its time limit (GK_ONSCREEN_TIMEOUT seconds, 300 by default), a signal, and even
# this script being killed (a watcher ends them then). Without Xvfb or openbox the test fails. The
# screen is 1600x1000 at 24 bits unless GK_ONSCREEN_SCREEN gives another (WIDTHxHEIGHTxDEPTH).
#   with-x-server.sh <test program> [arguments...]
set -euo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 <test program> [arguments...]" >&2
    exit 2
fi
for tool in Xvfb openbox timeout; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: '$tool' is not installed; the on-screen tests need it (scripts/deps.sh installs xvfb and openbox)" >&2
        exit 1
    fi
done

work="$(mktemp -d "${TMPDIR:-/tmp}/gk-onscreen.XXXXXX")"
xvfb_pid=""
wm_pid=""
watcher_pid=""
test_pid=""

stop() {
    local pid
    for pid in "$test_pid" "$wm_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    for pid in "$test_pid" "$wm_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
    done
    [ -n "$watcher_pid" ] && kill "$watcher_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Polls until the command given succeeds, for at most `seconds`.
wait_for() {
    local seconds="$1"
    shift
    local tries=$((seconds * 10))
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}
alive() { kill -0 "$1" 2>/dev/null; }
has_content() { [ -s "$1" ]; }

# Xvfb chooses a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${GK_ONSCREEN_SCREEN:-1600x1000x24}" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
if ! wait_for 30 has_content "$work/display"; then
    echo "FAIL: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

# If this script is killed outright (a test runner's hard timeout), a watcher ends what it started.
echo "$xvfb_pid" >"$work/pids"
(
    while alive $$; do sleep 1; done
    kill $(cat "$work/pids") 2>/dev/null || true
    rm -rf "$work"
) </dev/null >/dev/null 2>&1 &
watcher_pid=$!

# openbox runs its start-up command once it manages the screen; its settings are its defaults, not
# the user's.
mkdir -p "$work/config" "$work/cache"
XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
    openbox --startup "touch '$work/wm-ready'" >"$work/openbox.log" 2>&1 &
wm_pid=$!
echo "$wm_pid" >>"$work/pids"
if ! wait_for 30 test -e "$work/wm-ready"; then
    echo "FAIL: openbox did not take the screen $DISPLAY:" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi

export QT_QPA_PLATFORM=xcb
status=0
# In the background, so that a signal to this script is handled at once and not after the test.
timeout --kill-after=10 "${GK_ONSCREEN_TIMEOUT:-300}" "$@" &
test_pid=$!
echo "$test_pid" >>"$work/pids"
wait "$test_pid" || status=$?
test_pid=""
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "FAIL: $1 did not end within ${GK_ONSCREEN_TIMEOUT:-300} s" >&2
fi
exit "$status"
