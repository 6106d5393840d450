#!/usr/bin/python3
"""Reads NMEA 0183 sentences with pynmea2, an independent parser, and prints each
as TALKERTYPE|field|field|... (checksums are checked; a bad one is an error).

  read_nmea.py FILE                every line of a file
  read_nmea.py tcp://HOST:PORT N   the first N sentences from a TCP server
  read_nmea.py /dev/pts/N N        the first N sentences from a terminal device

With N 0 a stream is read to its end, or until nothing has come for 3 seconds.
With NMEA_READY_FILE set, that file is made once the reader is about to connect
or open (so that a program can be started after it), and a TCP server that is
not listening yet is tried again for up to 20 seconds.
"""
import os
import select
import socket
import sys
import termios
import time
import tty

import pynmea2


IDLE_SECONDS = 3


def connect(host, port):
    deadline = time.monotonic() + 20
    while True:
        try:
            return socket.create_connection((host, port), timeout=20)
        except ConnectionRefusedError:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.002)


def stream(source):
    ready = os.environ.get("NMEA_READY_FILE")
    if source.startswith("tcp://"):
        host, port = source[len("tcp://"):].rsplit(":", 1)
        if ready:
            open(ready, "w").close()
        conn = connect(host, int(port))
        print("connected", flush=True)
        return conn.makefile("rb")
    f = open(source, "rb", buffering=0)
    if f.isatty():
        tty.setraw(f.fileno(), termios.TCSANOW)
    if ready:
        open(ready, "w").close()
    return f


def idle(f):
    """Whether nothing has come for a while (a terminal has no end)."""
    readable, _, _ = select.select([f], [], [], IDLE_SECONDS)
    return not readable


def main():
    source = sys.argv[1]
    wanted = int(sys.argv[2]) if len(sys.argv) > 2 else None
    if wanted == 0:
        wanted = None
    f = stream(source)
    count = 0
    while wanted is None or count < wanted:
        if wanted is None and f.isatty() and idle(f):
            break
        line = f.readline()
        if not line:
            break
        if not line.endswith(b"\r\n"):
            sys.exit("no CR LF at the end of %r" % line)
        text = line.decode("ascii")[:-2]
        if len(line) > 82:
            sys.exit("longer than 82 bytes: %r" % line)
        msg = pynmea2.parse(text, check=True)
        print("|".join([msg.talker + msg.sentence_type] + msg.data), flush=True)
        count += 1


main()
