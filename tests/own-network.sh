#!/bin/sh
# Runs a test program in a network namespace of its own, with a loopback of its own, so that it
# can bind UDP 127.0.0.1:27272 while another program (a running panel) holds that port on this
# machine. Where namespaces are not allowed it runs on the shared loopback.
if command -v unshare >/dev/null 2>&1 && command -v ip >/dev/null 2>&1 &&
    unshare -rn ip link set lo up 2>/dev/null; then
    exec unshare -rn sh -c 'ip link set lo up && exec "$@"' own-network "$@"
fi
exec "$@"
