#!/usr/bin/env python3
"""Sends a boat's instruments over UDP on loopback: RMC and GGA every second,
and ten times a second HDT, HDG, DBT, DPT, the apparent and the true wind
(MWV), VHW, VTG and MTW.
    bench/instrument_feeder.py PORT [RATE]"""
import socket
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "live" / "data"))
from make_encounter import LAT0, LON0, checksummed, rmc  # noqa: E402

port = int(sys.argv[1])
rate = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
out = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
start = time.monotonic()
sent = 0
while True:
    now = time.monotonic() - start
    heading = (sent * 0.7) % 360
    lines = [
        "HEHDT,%.1f,T" % heading,
        "HCHDG,%.1f,0.5,E,7.1,W" % heading,
        "SDDBT,%.1f,f,%.2f,M,%.1f,F" % (40 + sent % 10, 12.3 + (sent % 10) / 10, 6.7),
        "SDDPT,%.2f,0.5" % (12.3 + (sent % 10) / 10),
        "WIMWV,%.1f,R,12.5,N,A" % ((45 + sent) % 360),
        "WIMWV,310.0,T,6.2,M,A",
        "VWVHW,,T,,M,5.4,N,10.0,K",
        "GPVTG,%.1f,T,,M,6.0,N,11.1,K,D" % heading,
        "YXMTW,18.5,C",
    ]
    data = "".join(checksummed(b, "$") for b in lines)
    if sent % int(rate) == 0:
        data = rmc(int(now) % 3600, LAT0, LON0) + checksummed(
            "GPGGA,120000.00,3522.5000,N,13950.0000,E,2,09,0.8,12.0,M,36.7,M,,0000", "$") + data
    out.sendto(data.encode(), ("127.0.0.1", port))
    sent += 1
    time.sleep(max(0.0, start + sent / rate - time.monotonic()))
