#!/usr/bin/env bash
# The mixer on a real system mixer: a private PulseAudio server with a null sink on a private Unix
# socket, and a private ~/.asoundrc that makes ALSA's default device that server, so alsa-lib's
# pulse plugin gives the "Master" element. The server is started here and stopped by its own pid.
# Then, with neither server nor card, the fallback must be silent. PATH holds the server's tools alone.
#   pulse_mixer.sh TEST_BINARY
set -uo pipefail
binary=$(realpath "$1")
work=$(mktemp -d)
pid=
stop_server() { [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; pid=; }
trap 'stop_server; rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/state"
export HOME=$work XDG_RUNTIME_DIR=$work/run PULSE_RUNTIME_PATH=$work/run PULSE_STATE_PATH=$work/state
unset DBUS_SESSION_BUS_ADDRESS
printf 'pcm.!default { type pulse }\nctl.!default { type pulse }\n' >"$HOME/.asoundrc"
source "$(dirname "$0")/../support/private_path.sh"
private_path "$work/bin" pulseaudio pactl seq sleep cat rm || exit 1

# Root is warned about, not refused; the server needs no session bus with these modules.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no -F /dev/null \
  --load="module-null-sink sink_name=velmora_null" \
  --load="module-native-protocol-unix socket=$work/pulse auth-anonymous=1" \
  --log-target=file:"$work/server.log" >/dev/null 2>&1 &
pid=$!
export PULSE_SERVER=unix:$work/pulse
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "FAIL: the private sound server did not start"; cat "$work/server.log"; exit 1; }

failures=0
"$binary" --gtest_filter='PulseMixerTest.*' || failures=$((failures + 1))
stop_server

# No server behind the default device now: the mixer falls back without a word on stderr.
"$binary" --gtest_filter='NoSystemMixerTest.*' 2>"$work/quiet.err" || failures=$((failures + 1))
if [ -s "$work/quiet.err" ]; then
  echo "FAIL: the fallback printed:"; cat "$work/quiet.err"; failures=$((failures + 1))
fi
exit "$failures"
