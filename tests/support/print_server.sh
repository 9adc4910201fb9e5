#!/bin/sh
# A private CUPS server for one run of the print tests:
#   print_server.sh BASE QUEUE
# BASE is the run's own folder: the server's settings (BASE/etc, written by
# the test), its socket, spool, cache and logs, and the PDF folder of its
# cups-pdf queue QUEUE, whose settings file /etc/cups/cups-pdf-QUEUE.conf
# (the only place cups-pdf reads them from) this writes.
#
# The server lives as long as this script's standard input stays open: the
# test holds the other end of that pipe and nobody else does, so when the
# test process ends, whatever ends it (its watchdog, a SIGKILL, a crash),
# the server is stopped and BASE and the settings file are removed. The
# test starts this in a session of its own, outside its own process tree,
# so that whatever kills the test's tree leaves this to clean up.
set -u
base=$1
queue=$2
conf=/etc/cups/cups-pdf-$queue.conf
server=

cleanup() {
  if [ -n "$server" ]; then
    kill -TERM "$server" 2>/dev/null
    i=0
    while kill -0 "$server" 2>/dev/null && [ $i -lt 50 ]; do
      sleep 0.1
      i=$((i + 1))
    done
    kill -KILL "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -f "$conf"
  rm -rf "$base"
}
trap 'cleanup; exit 0' TERM INT HUP

# Settings files of earlier runs whose cleanup never came (the machine went
# down under them): their process is gone.
for old in /etc/cups/cups-pdf-KorvilonTestPDF_*.conf; do
  [ -e "$old" ] || continue
  pid=${old##*_}
  pid=${pid%.conf}
  kill -0 "$pid" 2>/dev/null || rm -f "$old"
done

exec 3<&0 </dev/null
mkdir -p "$base/pdf" "$base/cups-pdf-spool"
printf 'Out %s\nSpool %s\nLog %s\nDecodeHexStrings 1\n' "$base/pdf" "$base/cups-pdf-spool" "$base/log" >"$conf"
/usr/sbin/cupsd -f -c "$base/etc/cupsd.conf" -s "$base/etc/cups-files.conf" >"$base/log/cupsd.out" 2>&1 3<&- &
server=$!
echo "$server" >"$base/run/cupsd.pid"
# Until the test's end of the pipe closes.
cat <&3 >/dev/null &
reader=$!
wait $reader
cleanup
