#!/usr/bin/env python3
"""The helm page in a real browser (Debian's Chromium, headless, through
chromium-driver and python3-selenium) on orika recording a capture with RMC and
AIS (tests/live/data/encounter.nmea: the own ship north at 10 knots, a target
turning head-on at second 20): the picture is the screenshot's, the readouts
the capture's, the alarm comes within a second, LINK LOST within 3 s of orika's
death and the page whole within 2 s of its return, and only a PIN lets the page
acknowledge."""

import base64
import io
import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import helm_run  # noqa: E402
from PIL import Image  # noqa: E402

ENCOUNTER = "file:" + os.path.join(helm_run.CAPTURES, "encounter.nmea")
RECORD = "key 2\nkey 2\nkey ENTER\nkey ENTER\n"
SHOTS = 16


def canvas_rgb(driver):
    data = driver.execute_script("return document.getElementById('screen').toDataURL('image/png')")
    return Image.open(io.BytesIO(base64.b64decode(data.split(",", 1)[1]))).convert("RGB").tobytes()


def page(driver, expression):
    return driver.execute_script("return " + expression)


class PageTest(unittest.TestCase):
    def setUp(self):
        self.ws = helm_run.Workspace()
        self.orika = None
        self.driver = None

    def tearDown(self):
        if self.driver:
            self.driver.quit()
        if self.orika:
            self.orika.stop()
        self.ws.remove()

    def open_page(self, **size):
        self.driver = helm_run.browser(self.ws, **size)
        self.driver.get(self.orika.url())
        helm_run.wait_until(lambda: page(self.driver, "orikaHelm.frames > 0 && orikaHelm.state !== null"), 5,
                            "the first picture and state")

    def unacknowledged(self):
        return page(self.driver, "orikaHelm.alarms.filter(a => !a.acknowledged)")

    def test_the_screen_the_readouts_and_the_alarm_without_a_pin(self):
        shots = "".join("screenshot shot%02d.png\nwait 0.25\n" % n for n in range(SHOTS))
        self.orika = helm_run.Orika(self.ws, RECORD + "wait 6\n" + shots + "wait 30\n", ENCOUNTER)
        self.open_page()
        # The picture: each time it is looked at, the screen as a screenshot
        # of the moment showed it (the screen changes about once a second).
        helm_run.wait_until(lambda: os.path.exists(self.ws.path("shot00.png")), 20, "the first screenshot")
        samples = []
        for _ in range(4):
            time.sleep(0.7)
            samples.append(canvas_rgb(self.driver))
        helm_run.wait_until(lambda: os.path.exists(self.ws.path("shot%02d.png" % (SHOTS - 1))), 10, "the last shot")
        time.sleep(0.3)
        shots = [Image.open(self.ws.path("shot%02d.png" % n)).convert("RGB").tobytes() for n in range(SHOTS)]
        for n, sample in enumerate(samples):
            self.assertIn(sample, shots, "sample %d is no screenshot of the moment" % n)
        self.assertGreater(len(set(shots)), 1, "the screen changed while it was looked at")

        # The readouts: the capture's 10 knots due north, and where it was.
        self.assertEqual(self.driver.find_element("id", "sog").text, "10.0")
        self.assertEqual(self.driver.find_element("id", "cog").text, "000")
        self.assertRegex(self.driver.find_element("id", "lat").text, r"^35°22\.5\d\d'N$")
        self.assertEqual(self.driver.find_element("id", "lon").text, "139°50.000'E")
        self.assertEqual(page(self.driver, "orikaHelm.state.palette"), "day")

        # The head-on target's alarm, full screen within a second of orika raising it.
        helm_run.wait_until(lambda: self.unacknowledged(), 25, "the collision alarm")
        alarm = self.unacknowledged()[0]
        self.assertEqual(alarm["kind"], "collision")
        self.assertIn("SEA BREEZE", alarm["text"])
        seen = page(self.driver, "orikaHelm.alarmSeen[%d]" % alarm["id"])
        self.assertLessEqual(seen - alarm["since_ms"], 1000)
        self.assertTrue(self.driver.find_element("id", "alarm").is_displayed())
        self.assertIn("SEA BREEZE", self.driver.find_element("id", "alarmlist").text)

        # Without --serve-pin the page can only look: an acknowledgement is refused.
        self.assertEqual(page(self.driver, "orikaHelm.state.control"), "none")
        self.driver.execute_script("orikaHelm.send({type: 'ack', all: true})")
        helm_run.wait_until(lambda: page(self.driver, "orikaHelm.lastReply"), 3, "the reply")
        reply = page(self.driver, "orikaHelm.lastReply")
        self.assertEqual((reply["to"], reply["ok"], reply["why"]), ("ack", False, "read only"))
        time.sleep(0.5)
        self.assertTrue(self.unacknowledged(), "the alarm stands unacknowledged")

    def test_with_the_pin_the_page_acknowledges_and_works_the_anchor(self):
        self.orika = helm_run.Orika(self.ws, RECORD + "wait 60\n", ENCOUNTER, extra=["--serve-pin", "4711"])
        self.open_page()
        self.assertEqual(page(self.driver, "orikaHelm.state.control"), "pin")
        with open(self.ws.path("stderr.txt")) as f:
            self.assertNotIn("4711", f.read())
        with open("/proc/%d/cmdline" % self.orika.process.pid, "rb") as f:
            self.assertNotIn(b"4711", f.read(), "the PIN is not left in the process list")

        def enter_pin(pin):
            self.driver.execute_script("orikaHelm.lastReply = null")
            self.driver.find_element("id", "pin").click()
            field = self.driver.find_element("id", "pinvalue")
            field.send_keys(pin)
            field.submit()
            helm_run.wait_until(lambda: page(self.driver, "orikaHelm.lastReply"), 3, "the PIN's reply")
            return page(self.driver, "orikaHelm.lastReply")

        wrong = enter_pin("1234")
        self.assertEqual((wrong["ok"], wrong["why"], wrong["wait_s"]), (False, "wrong PIN", 1))
        too_soon = enter_pin("4711")
        self.assertEqual((too_soon["ok"], too_soon["why"]), (False, "too soon after a wrong PIN"))
        time.sleep(1.1)
        self.assertTrue(enter_pin("4711")["ok"])
        helm_run.wait_until(lambda: page(self.driver, "orikaHelm.state.control") == "allowed", 2, "control")

        # The anchor, dropped and weighed from the page.
        self.driver.find_element("id", "drop").click()
        prompt = self.driver.switch_to.alert
        prompt.send_keys("60")
        prompt.accept()
        helm_run.wait_until(lambda: page(self.driver, "orikaHelm.state.anchor"), 3, "the anchor down")
        self.assertEqual(page(self.driver, "orikaHelm.state.anchor.radius_m"), 60)
        self.driver.find_element("id", "weigh").click()
        helm_run.wait_until(lambda: page(self.driver, "orikaHelm.state.anchor === null"), 3, "the anchor up")

        # The alarm, acknowledged with the page's button: the page goes quiet.
        helm_run.wait_until(lambda: self.unacknowledged(), 30, "the collision alarm")
        self.driver.find_element("id", "ackall").click()
        helm_run.wait_until(lambda: not self.unacknowledged(), 2, "the acknowledgement")
        self.assertFalse(self.driver.find_element("id", "alarm").is_displayed())
        self.assertEqual(len(page(self.driver, "orikaHelm.alarms")), 1, "acknowledged, it still stands")

        # The PIN is asked once a browser session: a reload keeps the right to act.
        self.driver.refresh()
        helm_run.wait_until(lambda: page(self.driver, "orikaHelm.state && orikaHelm.state.control") == "allowed", 5,
                            "control after a reload")

    def test_link_lost_within_3_s_of_orikas_end_and_whole_within_2_s_of_its_return(self):
        self.orika = helm_run.Orika(self.ws, "key 2\nwait 120\n", "sim")
        self.open_page(width=860, height=412)
        port = self.orika.port
        self.assertFalse(page(self.driver, "orikaHelm.linkLost"))
        # Stopped, orika keeps the connection but says nothing: no heartbeat for 3 s is a lost link.
        os.kill(self.orika.process.pid, signal.SIGSTOP)
        silent = helm_run.wait_until(lambda: page(self.driver, "orikaHelm.linkLost"), 5, "LINK LOST when silent")
        self.assertGreaterEqual(silent, 1.5)  # the heartbeat ran out, not the connection
        self.assertLessEqual(silent, 3.3)
        os.kill(self.orika.process.pid, signal.SIGCONT)
        helm_run.wait_until(lambda: not page(self.driver, "orikaHelm.linkLost"), 3, "the link back")
        self.orika.kill()
        lost = helm_run.wait_until(lambda: page(self.driver, "orikaHelm.linkLost"), 4, "LINK LOST")
        self.assertLessEqual(lost, 3.2)
        self.assertTrue(self.driver.find_element("id", "lost").is_displayed())
        self.assertIn("LINK LOST", self.driver.find_element("id", "lost").text)
        self.orika.stop()

        frames = page(self.driver, "orikaHelm.frames")
        self.driver.execute_script("orikaHelm.state = null; orikaHelm.alarms = null")
        self.orika = helm_run.Orika(self.ws, "key 2\nwait 120\n", "sim", port=port)
        back = helm_run.wait_until(
            lambda: page(self.driver, "!orikaHelm.linkLost && orikaHelm.state !== null && "
                                      "orikaHelm.alarms !== null && orikaHelm.frames > %d" % frames),
            3, "the page whole again")
        self.assertLessEqual(back, 2.0)
        self.assertFalse(self.driver.find_element("id", "lost").is_displayed())

    def test_the_page_is_one_file_of_at_most_150_kb_that_fetches_nothing(self):
        self.orika = helm_run.Orika(self.ws, "wait 20\n", "sim")
        import urllib.request
        with urllib.request.urlopen(self.orika.url()) as reply:
            body = reply.read()
            self.assertTrue(reply.headers["Content-Type"].startswith("text/html"))
        self.assertLessEqual(len(body), 150 * 1024)
        text = body.decode("utf-8")
        for outside in ("http://", "https://", "//cdn", "src=", "@import", "url("):
            self.assertNotIn(outside, text)

    def test_at_most_sixteen_clients(self):
        import websocket
        self.orika = helm_run.Orika(self.ws, "key 2\nwait 60\n", "sim")
        url = "ws://127.0.0.1:%d/" % self.orika.port
        clients = [websocket.create_connection(url + ("helm" if n % 2 else "signalk/v1/stream"), timeout=5)
                   for n in range(16)]
        with self.assertRaises((websocket.WebSocketBadStatusException, websocket.WebSocketConnectionClosedException)):
            websocket.create_connection(url + "helm", timeout=5)
        clients.pop().close()
        helm_run.wait_until(self._one_more_can_connect(url), 3, "a place freed")
        for c in clients:
            c.close()

    @staticmethod
    def _one_more_can_connect(url):
        import websocket

        def attempt():
            try:
                websocket.create_connection(url + "helm", timeout=5).close()
                return True
            except (websocket.WebSocketBadStatusException, websocket.WebSocketConnectionClosedException):
                return False
        return attempt


if __name__ == "__main__":
    unittest.main(verbosity=2)
