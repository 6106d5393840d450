#!/usr/bin/env python3
"""The helm server's costs, measured on orika recording from the simulated
receiver (one fix a second) on the real clock, run by hand:

  ORIKA=build/test/app/orika ORIKA_SOURCE=. python3 bench/helm_load.py [SECONDS]

- fix-to-browser latency: from orika taking a fix to the page (headless
  Chromium) holding it, p50 and p95, with 1 and with 10 browsers open;
- orika's CPU (per cent of one core) and resident memory without --serve, and
  with --serve and 0, 1 and 10 browsers;
- the bytes a minute that one page's WebSocket receives while recording;
- the page's size."""

import json
import os
import statistics
import sys
import threading
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "helm"))
import helm_run  # noqa: E402
import websocket  # noqa: E402

SECONDS = float(sys.argv[1]) if len(sys.argv) > 1 else 45
RECORD = "key 2\nkey 2\nkey ENTER\nkey ENTER\nwait %d\n" % (SECONDS * 4 + 60)
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def resident_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def measure(serve, browsers):
    ws = helm_run.Workspace()
    orika = helm_run.Orika(ws, RECORD, "sim", serve=serve)
    drivers = []
    try:
        for _ in range(browsers):
            d = helm_run.browser(ws)
            d.get(orika.url())
            drivers.append(d)
        time.sleep(5)
        for d in drivers:
            d.execute_script("orikaHelm.latencies = []")
        pid = orika.process.pid
        start_cpu, start = cpu_seconds(pid), time.monotonic()
        time.sleep(SECONDS)
        cpu = (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start) * 100
        latencies = [v for d in drivers for v in d.execute_script("return orikaHelm.latencies")]
        return cpu, resident_mb(pid), latencies
    finally:
        for d in drivers:
            d.quit()
        orika.stop()
        ws.remove()


def bytes_a_minute():
    ws = helm_run.Workspace()
    orika = helm_run.Orika(ws, RECORD, "sim")
    try:
        page = len(urllib.request.urlopen(orika.url()).read())
        client = websocket.create_connection("ws://127.0.0.1:%d/helm" % orika.port, timeout=10)
        counts = {"text": 0, "binary": 0}
        done = threading.Event()

        def read():
            try:
                while not done.is_set():
                    opcode, data = client.recv_data()
                    counts["binary" if opcode == websocket.ABNF.OPCODE_BINARY else "text"] += len(data)
            except (websocket.WebSocketException, OSError):
                return  # orika has ended
        threading.Thread(target=read, daemon=True).start()
        time.sleep(10)  # past the first whole picture
        counts.update(text=0, binary=0)
        time.sleep(SECONDS)
        done.set()
        scale = 60 / SECONDS
        return page, counts["text"] * scale, counts["binary"] * scale
    finally:
        orika.stop()
        ws.remove()


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(p / 100 * (len(values) - 1))))] if values else float("nan")


def main():
    results = {}
    for name, serve, browsers in (("no --serve", False, 0), ("0 clients", True, 0), ("1 browser", True, 1),
                                  ("10 browsers", True, 10)):
        cpu, rss, lat = measure(serve, browsers)
        results[name] = cpu, rss, lat
        line = "%-12s CPU %5.2f %%  RSS %6.1f MB" % (name, cpu, rss)
        if lat:
            line += "  latency p50 %4.0f ms  p95 %4.0f ms  (%d fixes)" % (percentile(lat, 50), percentile(lat, 95),
                                                                          len(lat))
        print(line, flush=True)
    page, text, binary = bytes_a_minute()
    print("page %d bytes; one page's socket while recording: %.0f bytes a minute (%.0f text, %.0f pictures)"
          % (page, text + binary, text, binary))


if __name__ == "__main__":
    main()
