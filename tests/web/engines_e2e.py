#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The drill's page end to end in Firefox ESR and in WebKitGTK (Safari's engine), the same
cases in each, with no system font that has a Chinese character: Firefox over WebDriver BiDi
by puppeteer-core (firefox_bridge.mjs; installed with npm here when missing), WebKitGTK's
MiniBrowser by WebKitWebDriver through Selenium, on a private Xvfb.

In each engine, one page load: the built-in faces drawing where the system's fonts cannot,
the range message staying open, a 2-second drill typed into the length box after Space on
Start to its time-over box and results, Tab round the window, Space on Start for a drill, a
correct key, wrong keys, Esc as two errors, F12 and its box, the keys of French, German,
Dvorak and Russian layouts, the window fitted to a 1366 x 635 viewport; then the page opened
from the disk and with its pictures missing. WebDriver's keys are a US keyboard's, so the
other layouts' keys (a key whose character is not the one at its place) are dispatched by
script at the key box: the page's reading of them is tested, not the engine's keyboard.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import chromium_session
import page_e2e
from page_e2e import check


class Firefox:
    name = "Firefox ESR"

    def __init__(self, node, npm, env):
        self.bridge = subprocess.Popen(
            [node, str(Path(__file__).with_name("firefox_bridge.mjs")), str(npm)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)

    def call(self, op, **args):
        self.bridge.stdin.write(json.dumps({"op": op, **args}) + "\n")
        self.bridge.stdin.flush()
        answer = json.loads(self.bridge.stdout.readline() or '{"error": "the bridge ended"}')
        if "error" in answer:
            raise RuntimeError(f"{op}: {answer['error']}")
        return answer["value"]

    def goto(self, url):
        self.call("goto", url=url)

    def js(self, script, *args):
        return self.call("js", script=script, args=list(args))

    def key(self, key, shift=False):
        self.call("key", key=key, shift=shift)

    def type(self, text):
        self.call("type", text=text)

    def viewport(self, width, height):
        self.call("viewport", width=width, height=height)

    def quit(self):
        try:
            self.call("quit")
        finally:
            self.bridge.wait(timeout=30)


class WebKit:
    name = "WebKitGTK"

    def __init__(self, env):
        from selenium import webdriver
        options = webdriver.WebKitGTKOptions()
        options.binary_location = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
        options.add_argument("--automation")
        # Selenium's WebKitGTK driver starts WebKitWebDriver with the test's environment.
        saved = dict(os.environ)
        os.environ.update(env)
        try:
            self.driver = webdriver.WebKitGTK(options=options)
        finally:
            os.environ.clear()
            os.environ.update(saved)

    def goto(self, url):
        self.driver.get(url)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def key(self, key, shift=False):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        value = {"Escape": Keys.ESCAPE, "Tab": Keys.TAB, "Enter": Keys.ENTER,
                 "F12": Keys.F12}.get(key, key)
        actions = ActionChains(self.driver)
        if shift:
            actions.key_down(Keys.SHIFT)
        actions.send_keys(value)
        if shift:
            actions.key_up(Keys.SHIFT)
        actions.perform()

    def type(self, text):
        for letter in text:
            self.key(letter)

    def viewport(self, width, height):
        # The window's size less the viewport's is the browser's frame.
        outer = self.driver.get_window_size()
        inner = self.js("return [innerWidth, innerHeight]")
        self.driver.set_window_size(width + outer["width"] - inner[0],
                                    height + outer["height"] - inner[1])

    def quit(self):
        self.driver.quit()


class Page(page_e2e.Page):
    """The Chromium test's page reader, on any engine's driver."""

    def __init__(self, engine):
        self.engine = engine

    def js(self, script, *args):
        return self.engine.js(script, *args)

    def wait(self, what, condition, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return True
            time.sleep(0.02)
        check(False, f"{self.engine.name}: waited {timeout} s for {what}")
        return False

    def letter(self, letter):
        self.engine.key(letter.lower())

    def press(self, key, shift=False):
        self.engine.key(key, shift)

    def dispatch(self, code, key):
        """A key of another layout, at its place (code) typing its character (key), sent by
        script to the element with the focus."""
        self.js("""const [code, key] = arguments;
            for (const type of ['keydown', 'keypress', 'keyup'])
                document.activeElement.dispatchEvent(new KeyboardEvent(type,
                    {code, key, bubbles: true, cancelable: true}));""", code, key)

    def choose_custom(self):
        self.js("const l = document.getElementById('Combo1'); l.selectedIndex = l.options.length - 1;")
        self.js("document.getElementById('Command1').focus()")

    def typed_start(self, seconds):
        """Space on Start with 自訂… chosen, the length typed, Enter."""
        self.choose_custom()
        self.press(" ")
        self.wait("the length box", self.box_open)
        self.js("document.querySelector('dialog.box[open] .box-input').focus()")
        self.engine.type(seconds)
        self.press("Enter")


def faces(page, name):
    """The built-in faces draw the window's characters; the system's fonts have none: each
    engine draws its missing-glyph box for 正 as for a private-use character."""
    result = page.js("""
        const g = document.createElement('canvas').getContext('2d');
        const metrics = (family, text) => {
            g.font = '40px ' + family;
            const m = g.measureText(text);
            return [m.width, m.actualBoundingBoxAscent, m.actualBoundingBoxDescent].join();
        };
        const family = getComputedStyle(document.getElementById('Label4')).fontFamily;
        return {
            builtIn: metrics(family, '正') !== metrics(family, '\ue000'),
            system: metrics('sans-serif', '正') !== metrics('sans-serif', '\ue000'),
            loaded: [...document.fonts].filter(f => f.status === 'loaded').length,
        };""")
    check(result["loaded"] == 3 and result["builtIn"] and not result["system"],
          f"{name}: the built-in faces draw 正, the system's fonts cannot: {result}")


def boxes_and_tab(page, name):
    """The range message stays open; a typed drill runs to its time-over box and results;
    then Tab goes round the window."""
    page.typed_start("99999")
    page.wait("the range message", lambda: "3276.7" in page.box_text(), timeout=5)
    time.sleep(0.5)
    check(page.box_open() and "3276.7" in page.box_text(),
          f"{name}: the range message stays open after the Enter that raised it")
    page.press("Enter")
    page.wait("the range message closed", lambda: not page.box_open(), timeout=5)

    page.typed_start("2")
    started = page.wait("the typed drill", lambda: page.text("Label3").startswith("時間"))
    check(started and page.focused() == "Text1",
          f"{name}: Space on Start, 2 typed and Enter start a drill: {page.text('Label3')}")
    page.wait("the time-over box", page.box_open, timeout=15)
    check("TIME OVER" in page.box_text(), f"{name}: the time-over box: {page.box_text()!r}")
    page.press("Enter")
    page.wait("the results", lambda: page.text("Label7").endswith("秒"))
    check(page.number("Label7") == 2, f"{name}: the results: {page.text('Label7')}")
    page.wait("the key box given the focus", lambda: page.focused() == "Text1", timeout=5)
    walk = []
    for _ in range(8):
        page.press("Tab")
        walk.append(page.focused())
    back = []
    for _ in range(3):
        page.press("Tab", shift=True)
        back.append(page.focused())
    check(walk == ["Command1", "Command2", "Combo1", "Text1"] * 2 and
          back == ["Combo1", "Command2", "Command1"],
          f"{name}: Tab goes round the window, Shift+Tab back: {walk}, {back}")


def drill_keys(page, name):
    """A drill long enough for the rest (a loaded machine's keys are slow): a correct key,
    wrong keys, Esc, F12."""
    page.typed_start("900")
    started = page.wait("the drill", lambda: page.focused() == "Text1" and
                        page.number("Label3") is not None and page.number("Label3") > 800)
    check(started, f"{name}: a 900-second drill started: {page.text('Label3')}")
    letter, misses, counts = page_e2e.find_correct_letter(page)
    check(letter is not None,
          f"{name}: the picture's letter ({letter}) scores one, {misses} wrong keys one error each")
    for key, errors, what in (("Escape", 2, "Esc counts two errors"),
                              ("F12", 1, "F12 shows its box and counts one error")):
        before = page.counts()
        page.press(key)
        if key == "F12":
            page.wait("the information box", page.box_open, timeout=5)
            check("Program Last Modified" in page.box_text(), f"{name}: F12's box is open")
            page.press("Enter")
        page.wait(f"{key} judged", lambda: not page.box_open() and
                  page.counts() == (before[0], before[1] + errors), timeout=5)
        check(page.counts() == (before[0], before[1] + errors), f"{name}: {what}: {page.counts()}")
    page.wait("the key box given the focus back", lambda: page.focused() == "Text1", timeout=5)


def layouts(page, name):
    def judged(press):
        before = page.counts()
        press()
        if not page.wait("the key judged", lambda: page.counts() != before, timeout=5):
            raise RuntimeError("a key not judged")
        return page.counts()[0] > before[0]

    for layout, code, key, _, letter in page_e2e.LAYOUTS:
        what = f"{name}: {layout}: the key at {code} typing {key!r} counts as {letter}"
        for _ in range(300):
            if judged(lambda: page.dispatch(code, key)):
                check(True, what)
                break
            if judged(lambda: page.letter(letter)):
                check(False, what + ": it counted an error on a picture of " + letter)
                break
            judged(lambda: page.press("Escape"))
        else:
            check(False, what + ": no picture of it in 300")


def fits(page, name, width, height):
    page.engine.viewport(width, height)
    got = {}

    def fitted():
        got.update(page.js("""const box = (id) => {
                const r = document.getElementById(id).getBoundingClientRect();
                return [r.left, r.top, r.right, r.bottom]; };
            return {view: [innerWidth, innerHeight], window: box('Form1'),
                    countdown: box('Label3'), results: box('Frame2')};"""))
        w, h = got["view"]
        inside = lambda r: r[0] >= 0 and r[1] >= 0 and r[2] <= w and r[3] <= h
        return all(inside(got[k]) for k in ("window", "countdown", "results"))

    page.wait("the window fitted", fitted, timeout=5)
    check(fitted() and got["view"][1] < 732,
          f"{name}: in a {width} x {height} viewport the window, the countdown and the results "
          f"are in view: {got}")


def load_failures(page, name, site, work):
    """Opened from the disk, and with its pictures missing: the page says so."""
    copy = work / f"no-pictures-{name.split()[0]}"
    shutil.copytree(site, copy)
    (copy / "cangjie-drill.data").unlink()
    with chromium_session.served(copy) as url:
        for what, address, words in (("opened from the disk", f"file://{copy}/index.html",
                                      "python3 -m http.server"),
                                     ("its pictures missing", url, "找不到 cangjie-drill.data")):
            page.engine.goto(address)
            told = page.wait(f"the page to give up ({what})", lambda: page.js(
                "return !document.getElementById('failure').hidden"), timeout=15)
            said = page.js("return document.getElementById('failure').textContent") if told else ""
            check(words in said, f"{name}: {what}, the page says so: {said[:80]!r}")


def run(engine, site, work):
    page = Page(engine)
    name = engine.name
    with chromium_session.served(site) as url:
        engine.goto(url)
        if not page.wait("the window ready", lambda: page.js("return document.body.dataset.state") == "ready"):
            return
        check(page.focused() == "Command1", f"{name}: the page loads, Start has the focus")
        faces(page, name)
        page_e2e.check_lines(page, name)
        boxes_and_tab(page, name)
        drill_keys(page, name)
        try:
            layouts(page, name)
        except RuntimeError as error:
            check(False, f"{name}: the layouts' keys: {error}")
        fits(page, name, 1366, 635)
    load_failures(page, name, site, work)


def puppeteer_folder(build):
    """The folder with puppeteer-core in node_modules, installed there with npm when missing."""
    folder = build / "npm"
    if not (folder / "node_modules" / "puppeteer-core").is_dir():
        if shutil.which("npm") is None:
            raise SystemExit("npm is needed to install puppeteer-core, which drives Firefox")
        folder.mkdir(parents=True, exist_ok=True)
        subprocess.run(["npm", "install", "--no-audit", "--no-fund", "--prefix", str(folder),
                        "puppeteer-core@24"], check=True, stdout=sys.stderr)
    return folder


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", type=Path, required=True)
    parser.add_argument("--node", required=True)
    parser.add_argument("--build", type=Path, required=True)
    parser.add_argument("--engines", default="firefox,webkit")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work_dir:
        work = Path(work_dir)
        config = page_e2e.check_no_chinese_font(work)
        env = {**os.environ, "FONTCONFIG_FILE": str(config)}
        engines = args.engines.split(",")
        if "firefox" in engines:
            engine = Firefox(args.node, puppeteer_folder(args.build), env)
            try:
                run(engine, args.site, work)
            finally:
                engine.quit()
        if "webkit" in engines:
            xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1600x1000x24",
                                     "-nolisten", "tcp"], stdout=subprocess.PIPE, text=True)
            try:
                env["DISPLAY"] = ":" + xvfb.stdout.readline().strip()
                engine = WebKit(env)
                try:
                    run(engine, args.site, work)
                finally:
                    engine.quit()
            finally:
                xvfb.terminate()
                xvfb.wait()
    if page_e2e.FAILURES:
        print(f"{len(page_e2e.FAILURES)} check(s) failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
