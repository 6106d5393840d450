"""What the helm tests share: orika run headless on the real clock with --serve,
in a workspace of its own, and headless Chromium on its page."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

ORIKA = os.environ["ORIKA"]
SOURCE = os.environ["ORIKA_SOURCE"]
CAPTURES = os.path.join(SOURCE, "tests", "live", "data")


class Workspace:
    """A folder for one test: the data folder (the bundled charts read from the sources) and the scripts."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="orika-helm-")
        for folder in ("GPSLG", "ADDIT", "ROUTE"):
            os.makedirs(os.path.join(self.dir, "data", folder))

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def write(self, name, text):
        with open(self.path(name), "w", newline="") as f:
            f.write(text)
        return self.path(name)

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


class Orika:
    """orika --headless --clock real with the script given, serving on 127.0.0.1."""

    def __init__(self, ws, script, gps, port=0, extra=(), serve=True):
        self.ws = ws
        args = [ORIKA, "--headless", "--clock", "real", "--script", ws.write("run.script", script),
                "--data", ws.path("data"), "--charts", os.path.join(SOURCE, "data"), "--gps", gps]
        args += (["--serve", "127.0.0.1:%d" % port] if serve else []) + list(extra)
        self.err = open(ws.path("stderr.txt"), "w+")
        self.process = subprocess.Popen(args, cwd=ws.dir, stdout=subprocess.DEVNULL, stderr=self.err)
        self.port = self._wait_for_port() if serve else None

    def _wait_for_port(self):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            self.err.seek(0)
            found = re.search(r"serving the helm page .* port (\d+)", self.err.read())
            if found:
                return int(found.group(1))
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        self.err.seek(0)
        raise AssertionError("orika did not start serving: " + self.err.read())

    def url(self, path="/"):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def kill(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
        self.process.wait()

    def wait(self, timeout):
        return self.process.wait(timeout)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.kill()
        self.err.close()


def browser(ws, width=412, height=860):
    """Debian's Chromium, headless, with a new empty profile, through chromium-driver."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    profile = tempfile.mkdtemp(prefix="profile-", dir=ws.dir)
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_window_size(width, height)
    return driver


def wait_until(condition, timeout, what, step=0.05):
    """Polls condition until it is true; returns the seconds it took."""
    start = time.monotonic()
    while True:
        if condition():
            return time.monotonic() - start
        if time.monotonic() - start > timeout:
            raise AssertionError("not within %.1f s: %s" % (timeout, what))
        time.sleep(step)
