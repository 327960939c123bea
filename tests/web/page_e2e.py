#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The drill's page end to end in Debian's headless Chromium, with no system font that has a
Chinese character: served from the built folder on localhost, driven with real key events
(the DevTools protocol's, which the page receives as trusted KeyboardEvents).

Checks the controls' places, roles, names and live regions against the form's table, Space
on Start, a correct and a wrong key, Esc, F12 and its box, a 5-second typed drill to its
time-over box and the results, Tab going round the window after a drill, the window fitted
to small viewports, the range message staying open after the Enter that raised it, the time-over box over F12's box, the keys of French, German, Dvorak and Russian
layouts, Exit, the page's words on a damaged site or one opened from the disk, a reload
with the server stopped, and that the console saw no error. Saves screenshots.
"""

import argparse
import base64
import json
import re
import shutil
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

import chromium_session
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

FAILURES = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        FAILURES.append(what)


def check_no_chinese_font(work):
    config, seen, chinese = chromium_session.fontconfig_without_chinese(work)
    system = subprocess.run(["fc-list", ":lang=zh-tw", "family"], check=True,
                            capture_output=True, text=True).stdout.splitlines()
    check(bool(seen) and not chinese and bool(system),
          f"the browser's fontconfig sees {len(seen)} Latin families and no Chinese one "
          f"(the system's sees {len(system)} Chinese families)")
    return config


class Page:
    def __init__(self, driver):
        self.driver = driver

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait(self, what, condition, timeout=20):
        try:
            WebDriverWait(self.driver, timeout, poll_frequency=0.02).until(lambda d: condition())
            return True
        except Exception:
            check(False, f"waited {timeout} s for {what}")
            return False

    def text(self, name):
        return self.js("return document.getElementById(arguments[0]).textContent", name)

    def number(self, name):
        found = re.search(r"-?\d+(\.\d+)?", self.text(name))
        return float(found.group()) if found else None

    def focused(self):
        return self.js("return document.activeElement && document.activeElement.id")

    def boxes(self):
        """The texts of the boxes open, from the bottom one to the one on top."""
        return self.js("""return [...document.querySelectorAll('dialog.box[open]')]
            .map(d => d.querySelector('.box-text').textContent)""")

    def box_open(self):
        return bool(self.boxes())

    def box_text(self):
        return (self.boxes() or [""])[-1]

    def box_field(self):
        return self.driver.find_element(By.CSS_SELECTOR, "dialog.box[open] .box-input")

    def visible(self, name):
        return self.js("return !document.getElementById(arguments[0]).classList.contains('hidden')",
                       name)

    def key(self, code, key, vk, text="", modifiers=0):
        """One press and release of a key at its place (code), as the layout names it (key):
        with a text, the browser sends its character too (keypress)."""
        for kind in ("keyDown" if text else "rawKeyDown", "keyUp"):
            params = {"type": kind, "code": code, "key": key, "windowsVirtualKeyCode": vk,
                      "nativeVirtualKeyCode": vk, "modifiers": modifiers}
            if text and kind == "keyDown":
                params.update(text=text, unmodifiedText=text)
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", params)

    def letter(self, letter):
        self.key(f"Key{letter}", letter.lower(), ord(letter), letter.lower())

    def counts(self):
        return self.number("Label1"), self.number("Label2")

    def picture(self):
        """The prompt's pixels, as the page holds them."""
        return self.js("""const c = document.getElementById('Image3');
            if (!c.width) return '';
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let h = 0; for (let i = 0; i < d.length; i += 7) h = (h * 31 + d[i]) | 0;
            return c.width + 'x' + c.height + ':' + h;""")


def pixel(driver, x, y):
    """The colour the page shows at one CSS pixel, from a screenshot of that pixel alone (a
    one-pixel PNG's row is its bytes, whatever its filter)."""
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "clip": {"x": x, "y": y, "width": 1, "height": 1, "scale": 1}})
    png = base64.b64decode(shot["data"])
    data, at = b"", 8
    while at < len(png):
        length = int.from_bytes(png[at:at + 4], "big")
        if png[at + 4:at + 8] == b"IDAT":
            data += png[at + 8:at + 8 + length]
        at += 12 + length
    return tuple(zlib.decompress(data)[1:4])


def check_places(page, table):
    places = page.js("""const root = document.getElementById('Form1').getBoundingClientRect();
        const out = {};
        for (const e of document.querySelectorAll('#Form1 .control')) {
            const r = e.getBoundingClientRect();
            const frame = e.parentElement.classList.contains('frame')
                ? e.parentElement.getBoundingClientRect() : root;
            out[e.id] = [r.left - frame.left, r.top - frame.top, r.width, r.height];
        }
        out.Form1 = [0, 0, root.width, root.height];
        return out;""")
    check(places["Form1"][2:] == [table["width"], table["height"]],
          f"the window is {table['width']} x {table['height']} CSS pixels: {places['Form1'][2:]}")
    wrong = []
    for c in table["controls"]:
        want = [c["left"], c["top"], c["width"], c["height"]]
        got = places.get(c["name"])
        if got is None or any(abs(a - b) > 0.5 for a, b in zip(got, want)):
            wrong.append(f"{c['name']} at {got}, not {want}")
    check(not wrong and len(places) == len(table["controls"]) + 1,
          f"all {len(table['controls'])} controls at the form's places" +
          (": " + "; ".join(wrong) if wrong else ""))


def check_faces(page):
    """The built-in faces draw the Chinese texts; the system's fonts cannot draw any."""
    result = page.js("""
        const draw = (font, text) => {
            const c = document.createElement('canvas'); c.width = 64; c.height = 64;
            const g = c.getContext('2d'); g.font = font; g.fillText(text, 4, 48);
            return Array.from(g.getImageData(0, 0, 64, 64).data).join(',');
        };
        const family = getComputedStyle(document.getElementById('Label4')).fontFamily;
        return {
            builtIn: draw('40px ' + family, '正') !== draw('40px ' + family, '確'),
            system: draw('40px sans-serif', '正') !== draw('40px sans-serif', '確'),
            loaded: [...document.fonts].filter(f => f.status === 'loaded').map(f => f.family),
        };""")
    check(len(result["loaded"]) == 3, f"the three built-in faces loaded: {result['loaded']}")
    # Every character the window and its boxes write, in the face it is written in: with no
    # system font to fall back on, one the face lacks is drawn as the missing-glyph box.
    missing = page.js("""
        const draw = (font, text) => {
            const c = document.createElement('canvas'); c.width = 48; c.height = 48;
            const g = c.getContext('2d'); g.font = font; g.fillText(text, 4, 36);
            return Array.from(g.getImageData(0, 0, 48, 48).data).join(',');
        };
        const shown = [...document.querySelectorAll('#Form1 .label, #Form1 .button, .frame-title, #box button')];
        const texts = shown.map(e => [getComputedStyle(e).fontFamily, e.textContent]);
        for (const o of document.querySelectorAll('#Combo1 option'))
            texts.push([getComputedStyle(o.parentElement).fontFamily, o.textContent]);
        const out = [];
        for (const [family, text] of texts) {
            const font = '32px ' + family;
            const none = draw(font, '\ue000');
            for (const ch of new Set(text.replace(/\s/g, '')))
                if (draw(font, ch) === none) out.push(ch);
        }
        return [...new Set(out)].join('');""")
    check(not missing, f"the built-in faces have every character the window writes: missing {missing!r}")
    check(result["builtIn"], "the built-in Ming face draws 正 and 確 apart")
    check(not result["system"],
          "the system's sans-serif draws 正 and 確 alike (a missing-glyph box): no CJK font")


# The role each kind of control has for a screen reader, as WebDriver computes it.
ROLES = {"keybox": "textbox", "picture": "img", "list": "combobox", "button": "button",
         "frame": "group"}


def accessible(page, selector):
    """What a screen reader is told of an element: its role (as WebDriver computes it), and
    its name, description and live setting from Chromium's accessibility tree."""
    driver = page.driver
    element = driver.find_element(By.CSS_SELECTOR, selector)
    root = driver.execute_cdp_cmd("DOM.getDocument", {"depth": 0})["root"]["nodeId"]
    node = driver.execute_cdp_cmd("DOM.querySelector", {"nodeId": root, "selector": selector})
    ax = driver.execute_cdp_cmd("Accessibility.getPartialAXTree",
                                {"nodeId": node["nodeId"], "fetchRelatives": False})["nodes"][0]
    properties = {p["name"]: p["value"].get("value") for p in ax.get("properties", [])}
    # The accessibility tree writes blanks and line feeds as one space each run.
    words = lambda field: " ".join(ax.get(field, {}).get("value", "").split())
    role = {"image": "img"}.get(element.aria_role, element.aria_role)  # ARIA 1.3's new name
    return {"role": role, "name": words("name"), "description": words("description"),
            "live": properties.get("live", "off")}


def check_accessibility(page, table):
    """Every control's role, name and description as the form's table gives them, and a live
    region where a change of its text is announced."""
    wrong = []
    # Hidden controls are not in the tree: they are shown while they are asked about.
    hidden = page.js("""const hidden = [...document.querySelectorAll('#Form1 .hidden')];
        for (const e of hidden) e.classList.remove('hidden'); return hidden.map(e => e.id);""")
    for c in table["controls"]:
        got = accessible(page, f'[id="{c["name"]}"]')
        name = c["accessibleName"] or (c["text"] if c["kind"] in ("button", "frame") else None)
        want = {"role": ROLES.get(c["kind"], got["role"]), "name": got["name"] if name is None
                else name, "description": " ".join(c["description"].split()),
                "live": "polite" if c["announced"] else "off"}
        if c["kind"] == "frame":  # the title, whatever the results write after it
            got["name"] = got["name"][:len(name)]
        if got != want:
            wrong.append(f"{c['name']}: {got}, not {want}")
    page.js("for (const id of arguments[0]) document.getElementById(id).classList.add('hidden')",
            hidden)
    check(not wrong, "every control has the table's role, name, description and live setting" +
          (": " + "; ".join(wrong) if wrong else ""))
    check(accessible(page, "#Form1")["name"] == page.js("return document.title"),
          "the window is named by its caption")


def check_box_named(page, role):
    """The box on top is a dialog of the role, named by its title, described by its text."""
    got = accessible(page, "dialog.box[open]:last-of-type")
    want = {"role": role, "name": page.js("""return document.querySelector(
                'dialog.box[open]:last-of-type .box-title').textContent"""),
            "description": " ".join(page.box_text().split()), "live": got["live"]}
    check(got == want and want["name"], f"the box is a named {role}: {got}")


# The lines the Esc hint breaks into, in the Qt window and in every engine.
ESC_HINT_LINES = ['按"Esc"會跳至下一個', "倉頡字母,但每次會以", "錯兩個計算。"]


def label_lines(page):
    """Each label's lines as drawn: their texts, and where their baselines lie below the
    label's top (a marker of no size set on a line's baseline), with the label's em."""
    return page.js("""const out = {};
        for (const label of document.querySelectorAll('#Form1 .label')) {
            const top = label.getBoundingClientRect().top;
            const scale = label.getBoundingClientRect().height / label.offsetHeight;
            out[label.id] = {em: parseFloat(getComputedStyle(label).fontSize), lines:
                [...label.querySelectorAll('.line')].map((line) => {
                    const marker = document.createElement('span');
                    marker.style.display = 'inline-block';
                    line.append(marker);
                    const baseline = (marker.getBoundingClientRect().bottom - top) / scale;
                    marker.remove();
                    return [line.textContent, baseline];
                })};
        }
        return out;""")


def check_lines(page, name):
    """The labels' lines are the form's, each first line's baseline 0.88 em below the top
    (its em square from the label's top, whatever the face's ascent), the credit's second
    one em below it, in every engine."""
    labels = label_lines(page)
    hint = [text for text, _ in labels["Label9(1)"]["lines"]]
    check(hint == ESC_HINT_LINES, f"{name}: the Esc hint breaks as the form does: {hint}")
    wrong = [f"{label}: {got}" for label, got in labels.items() if got["lines"] and
             abs(got["lines"][0][1] - 0.88 * got["em"]) > 0.75]
    credit = [baseline for _, baseline in labels["Label8(1)"]["lines"]]
    check(not wrong and len(credit) == 2 and abs(credit[1] - credit[0] -
                                                 labels["Label8(1)"]["em"]) < 0.75,
          f"{name}: every label's first baseline 0.88 em down, the credit's lines an em apart: "
          f"{wrong}, {credit}")


def find_correct_letter(page):
    """Presses letters on one picture until one scores: every other counts one error."""
    letters = [chr(c) for c in range(ord("A"), ord("Z") + 1) if chr(c) not in "XZ"]
    correct, wrong = page.counts()
    for tried, letter in enumerate(letters, 1):
        page.letter(letter)
        page.wait("the key judged",
                  lambda: page.counts() != (correct, wrong + tried - 1), timeout=5)
        now = page.counts()
        if now[0] == correct + 1:
            return letter, tried - 1, now
        if now != (correct, wrong + tried):
            check(False, f"{letter} counted one error: {now}")
            return None, tried, now
    return None, len(letters), page.counts()


def drill(page, artifacts, table, scale):
    check_places(page, table)
    check_faces(page)
    check_accessibility(page, table)
    check_lines(page, "Chromium")
    check(page.focused() == "Command1", f"Start has the focus when the window opens: {page.focused()}")
    check(page.js("return document.getElementById('failure').hidden"), "no failure is told")
    check(page.text("Command1") == "開始" and page.text("Frame2").startswith("成績"),
          "the buttons and the frame carry the form's texts")
    if scale != 1:
        sizes = page.js("""const c = document.querySelector('canvas.background');
            return [c.width, c.height, c.getBoundingClientRect().width];""")
        check(sizes[0] == table["width"] * scale and sizes[2] == table["width"],
              f"at {scale}x the background has {scale}x the pixels in the same CSS size: {sizes}")
        page.driver.find_element(By.ID, "Form1").screenshot(str(artifacts / f"page-start-{scale}x.png"))
        return
    page.driver.find_element(By.ID, "Form1").screenshot(str(artifacts / "page-start.png"))

    # F12 in the key box before a drill: the information box, nothing counted.
    page.js("document.getElementById('Text1').focus()")
    prevented = page.js("""window.lastF12 = null;
        document.addEventListener('keydown', e => { if (e.code === 'F12')
            setTimeout(() => { window.lastF12 = e.defaultPrevented; }); }, {once: false});""")
    page.key("F12", "F12", 123)
    page.wait("the information box", page.box_open)
    check(page.js("return window.lastF12") is True,
          "F12 in the key box is kept from the browser (its keydown default prevented)")
    check("the Cangjie Drill developers" in page.box_text(), f"F12's box: {page.box_text()!r}")
    # Its information icon is drawn with no font of the system's: blue left of its middle.
    icon = page.js("""const r = document.querySelector('dialog.box[open] .box-icon')
        .getBoundingClientRect(); return [r.left, r.top, r.width, r.height];""")
    colour = pixel(page.driver, icon[0] + 4, icon[1] + icon[3] / 2)
    check(icon[2] > 0 and all(abs(a - b) < 40 for a, b in zip(colour, (0x1f, 0x5f, 0xbf))),
          f"the box's information icon is drawn: {colour} at {icon}")
    check_box_named(page, "dialog")
    page.key("Enter", "Enter", 13, "\r")
    page.wait("the information box closed", lambda: not page.box_open())
    check(page.text("Label1") == "---", "F12 before a drill counts nothing")

    # Tab and Shift+Tab outside a drill move the focus by the form's order.
    page.js("document.getElementById('Command1').focus()")
    page.key("Tab", "Tab", 9)
    on_exit = page.focused()
    page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
        "type": "rawKeyDown", "code": "Tab", "key": "Tab", "windowsVirtualKeyCode": 9,
        "modifiers": 8})
    page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
        "type": "keyUp", "code": "Tab", "key": "Tab", "windowsVirtualKeyCode": 9, "modifiers": 8})
    check(on_exit == "Command2" and page.focused() == "Command1",
          f"Tab moves from Start to Exit, Shift+Tab back: {on_exit}, {page.focused()}")

    # The marks are hidden again at the end of the mark timer's period: each showing is
    # recorded as it happens, from the start on.
    page.js("""window.marksShown = [];
        const watch = new MutationObserver(changes => { for (const c of changes)
            if (!c.target.classList.contains('hidden')) window.marksShown.push(c.target.id); });
        for (const id of ['Image1', 'Image2'])
            watch.observe(document.getElementById(id), {attributes: true, attributeFilter: ['class']});""")
    # A double Space on Start clicks it once: a second Space before the first tick is
    # dropped, one after it (the first picture may take longer than the tick's tenth of a
    # second to come, and the test's keys wait for it) is a wrong key of the drill.
    page.key("Space", " ", 32, " ")
    page.key("Space", " ", 32, " ")
    started = page.wait("the first tick", lambda: page.text("Label1").startswith("正確"))
    check(started and page.js("return document.body.dataset.state") == "ready",
          "a double Space on Start starts a drill and does not click Exit")
    check(page.focused() == "Text1", f"the key box has the focus: {page.focused()}")
    check(page.js("return document.getElementById('Command1').disabled"), "Start is disabled during the drill")
    check(page.picture() != "", "a prompt is shown")

    letter, misses, counts = find_correct_letter(page)
    check(letter is not None, f"the picture's letter ({letter}) scores one, {misses} wrong keys one error each: {counts}")
    shown = page.js("return window.marksShown")
    check("Image1" in shown and ("Image2" in shown or misses == 0),
          f"the correct mark shows, and the incorrect one after a wrong key: {shown}")
    page.driver.find_element(By.ID, "Form1").screenshot(str(artifacts / "page-drill.png"))

    correct, wrong = page.counts()
    page.key("Tab", "Tab", 9)
    page.wait("Tab judged", lambda: page.counts() == (correct, wrong + 1), timeout=5)
    check(page.counts() == (correct, wrong + 1) and page.focused() == "Text1",
          f"Tab during a drill is a wrong key, and the key box keeps the focus: {page.counts()}")

    correct, wrong = page.counts()
    page.key("Escape", "Escape", 27)
    page.wait("Esc judged", lambda: page.counts() == (correct, wrong + 2), timeout=5)
    check(page.counts() == (correct, wrong + 2), f"Esc counts two errors: {page.counts()}")

    correct, wrong = page.counts()
    page.key("F12", "F12", 123)
    page.wait("the information box", page.box_open)
    page.key("Enter", "Enter", 13, "\r")
    page.wait("the box closed and F12 judged", lambda: not page.box_open() and page.counts() == (correct, wrong + 1))
    check(page.counts() == (correct, wrong + 1), f"F12 during a drill shows its box and counts one error: {page.counts()}")
    page.wait("the key box given the focus back", lambda: page.focused() == "Text1", timeout=5)

    # A picture gone from the page's pictures: the notice in its place names them as the
    # learner finds them in the site, not a folder of the program's own file system.
    gone = page.js("""let gone = 0;
        for (const letter of 'abcdefghijklmnopqrstuvwy') for (const n of ['', 1, 2, 3, 4, 5, 6]) {
            try { Module.FS_unlink(`cangjie-drill.data/${letter}${n}.bmp`); ++gone; } catch {} }
        return gone;""")
    for _ in range(100):
        if page.visible("PromptNotice"):
            break
        page.key("Escape", "Escape", 27)
    notice = page.text("PromptNotice")
    check(gone > 90 and page.visible("PromptNotice") and "cangjie-drill.data" in notice and
          "/" not in notice, f"a missing picture's notice names the site's pictures: {notice!r}")

    # Exit ends the drill: the window stays, ended.
    page.driver.find_element(By.ID, "Command2").click()
    page.wait("the ended window", lambda: page.js("return document.body.dataset.state") == "ended")
    check(page.js("return CangjieFace.timers.size === 0 && document.getElementById('Form1').inert"),
          "Exit ends the program: no timer runs and the window takes nothing more")
    fit_to_viewport(page, table)


def fit_to_viewport(page, table):
    """In a viewport too small for it, the whole window is scaled down to fit, its aspect
    kept, the countdown and the results in view; its background has as many pixels as the
    screen shows it with, again after the device's scale changes."""
    # A Chromebook's 1366 x 768 screen less the browser's bars, a 1280 x 720 one, and that
    # one zoomed to 150 % and 200 % (fewer CSS pixels, more device pixels each). Headless
    # Chromium does not always tell the page of a change of its emulated device scale alone,
    # so a move to a screen of another scale is not driven here.
    for width, height, scale in ((1366, 635, 1), (1280, 720, 1), (853, 480, 1.5),
                                 (640, 360, 2)):
        page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})
        # Measured in a frame: a screen draws frames, headless Chromium only when asked.
        seen = lambda: page.driver.execute_async_script("""const box = (id) => {
                const r = document.getElementById(id).getBoundingClientRect();
                return [r.left, r.top, r.right, r.bottom]; };
            const c = document.querySelector('canvas.background');
            const measure = () => ({view: [innerWidth, innerHeight, devicePixelRatio], window: box('Form1'),
                    countdown: box('Label3'), results: box('Frame2'),
                    scrolls: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
                    pixels: [c.width, c.height]});
            requestAnimationFrame(() => arguments[0](measure()));""")
        sharp = lambda got: (abs(got["pixels"][0] - (got["window"][2] - got["window"][0]) * scale)
                             <= 1 and abs(got["pixels"][1] - (got["window"][3] - got["window"][1])
                                          * scale) <= 1)
        inside = lambda r: r[0] >= 0 and r[1] >= 0 and r[2] <= width and r[3] <= height

        def fits(got):
            w, h = got["window"][2] - got["window"][0], got["window"][3] - got["window"][1]
            return (got["view"] == [width, height, scale] and inside(got["window"]) and
                    got["scrolls"] == [width, height] and
                    inside(got["countdown"]) and inside(got["results"]) and
                    abs(w / h - table["width"] / table["height"]) < 0.005 and
                    max(w - width, h - height) > -40)

        page.wait("the window fitted", lambda: fits(seen()) and sharp(seen()), timeout=5)
        got = seen()
        check(fits(got), f"at {width} x {height} the window fits, aspect kept, countdown and "
                         f"results in view, nothing to scroll: {got}")
        check(sharp(got), f"at {scale}x the background has a device pixel for every pixel "
                          f"shown: {got}")
        page.driver.save_screenshot(str(page.artifacts / f"page-{width}x{height}.png"))
    page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def typed_drill(page, artifacts):
    """A 5-second drill typed into the length box, to its time-over box and results, with
    the network gone: the page needs nothing more once it is loaded."""
    page.driver.execute_cdp_cmd("Network.enable", {})
    page.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    page.js("window.requestsAfterLoad = 0; new PerformanceObserver(l => "
            "{ window.requestsAfterLoad += l.getEntries().length; }).observe({type: 'resource'});")
    page.js("const l = document.getElementById('Combo1'); l.selectedIndex = l.options.length - 1;")
    page.driver.find_element(By.ID, "Command1").click()
    page.wait("the length box", page.box_open)
    check("秒" in page.box_text(), f"the length box asks for seconds: {page.box_text()!r}")
    field = page.box_field()
    field.send_keys("5")
    field.send_keys(Keys.ENTER)
    page.wait("the first tick", lambda: page.text("Label3").startswith("時間"))
    check(page.number("Label3") <= 5, f"the drill lasts the 5 s typed: {page.text('Label3')}")
    for letter in "ABC":
        page.letter(letter)
    page.wait("the time-over box", page.box_open, timeout=30)
    message = page.box_text()
    check("正確" in message and "錯誤" in message, f"the time-over box says the results: {message!r}")
    page.driver.save_screenshot(str(artifacts / "page-time-over.png"))
    page.key("Enter", "Enter", 13, "\r")
    page.wait("the results", lambda: page.text("Label7").endswith("秒"))
    check(page.text("Label4").startswith("正確字數") and page.number("Label7") == 5,
          f"the results frame: {[page.text(f'Label{n}') for n in range(4, 8)]}")
    check(not page.js("return document.getElementById('Command1').disabled"), "Start is enabled again")
    check(page.js("return window.requestsAfterLoad") == 0,
          "offline, the drill ran to its results and asked for nothing")
    page.driver.find_element(By.ID, "Form1").screenshot(str(artifacts / "page-results.png"))

    tab_round(page)
    range_message(page)
    time_over_during_f12(page)


def start_typed(page, seconds):
    """Start with the list's last item, 自訂…, and the length typed, Enter in its box."""
    page.js("const l = document.getElementById('Combo1'); l.selectedIndex = l.options.length - 1;")
    page.driver.find_element(By.ID, "Command1").click()
    page.wait("the length box", page.box_open)
    page.box_field().send_keys(seconds)
    page.key("Enter", "Enter", 13, "\r")


def tab_round(page):
    """After a drill Tab goes round the window's controls and never leaves the page."""
    page.wait("the key box given the focus", lambda: page.focused() == "Text1", timeout=5)
    counts = page.counts()
    walk = []
    for _ in range(8):
        page.key("Tab", "Tab", 9)
        walk.append(page.focused())
    order = ["Command1", "Command2", "Combo1", "Text1"]
    check(walk == order * 2, f"after a drill Tab from the key box goes round to Start, twice: {walk}")
    back = []
    for _ in range(5):
        page.key("Tab", "Tab", 9, modifiers=8)
        back.append(page.focused())
    check(back == ["Combo1", "Command2", "Command1", "Text1", "Combo1"],
          f"and Shift+Tab goes round the other way, from Start to the key box: {back}")
    check(page.counts() == counts, f"and counts nothing: {page.counts()}, not {counts}")


def range_message(page):
    """A length out of range typed and Enter: the range message stays until it is closed,
    and no drill starts."""
    start_typed(page, "99999")
    page.wait("the range message", lambda: "3276.7" in page.box_text(), timeout=5)
    page.driver.execute_script("return new Promise(r => setTimeout(r, 500))")
    check(page.boxes() and "3276.7" in page.box_text(),
          f"the range message stays open after the Enter that raised it: {page.boxes()}")
    check_box_named(page, "alertdialog")
    page.key("Enter", "Enter", 13, "\r")
    page.wait("the range message closed", lambda: not page.box_open(), timeout=5)
    page.driver.execute_script("return new Promise(r => setTimeout(r, 300))")
    check(not page.js("return document.getElementById('Command1').disabled") and
          page.number("Label7") == 5, "a second Enter closes it, and no drill started")


def time_over_during_f12(page):
    """The drill runs out while F12's box is open: the time-over box shows over it at once,
    and the results are filled once the time-over box is closed, F12's box still open."""
    results = page.text("Label7")
    start_typed(page, "1")
    page.wait("the first tick", lambda: page.focused() == "Text1")
    page.key("F12", "F12", 123)
    page.wait("the information box", page.box_open)
    two = page.wait("the time-over box over it", lambda: len(page.boxes()) == 2, timeout=10)
    boxes = page.boxes()
    check(two and "Program Last Modified" in boxes[0] and "TIME OVER" in boxes[-1],
          f"the time-over box shows on top of F12's box at once: {boxes}")
    check(page.text("Label7") == results and
          page.js("return document.getElementById('Command1').disabled"),
          f"the results and Start wait for the time-over box: {page.text('Label7')}")
    page.driver.save_screenshot(str(page.artifacts / "page-time-over-f12.png"))
    page.key("Enter", "Enter", 13, "\r")
    page.wait("the results", lambda: page.number("Label7") == 1)
    boxes = page.boxes()
    check(page.number("Label7") == 1 and len(boxes) == 1 and "Program Last Modified" in boxes[0],
          f"closed, the results are filled and F12's box stays: {page.text('Label7')}, {boxes}")
    page.key("Enter", "Enter", 13, "\r")
    page.wait("F12's box closed", lambda: not page.box_open())
    check(not page.js("return document.getElementById('Command1').disabled"), "Start is enabled again")


# Keys of other layouts, each at its place (code) typing its character (key), and the letter it
# counts as: a Latin letter as itself, any other key as the letter at its place. Each key's
# place is no answer (X, Z, a symbol) or the same letter, so its scoring tells its letter.
LAYOUTS = [
    ("French", "Semicolon", "m", 0, "M"),
    ("French", "KeyZ", "W", 8, "W"),
    ("German", "KeyZ", "y", 0, "Y"),
    ("Dvorak", "Period", "v", 0, "V"),
    ("Dvorak", "KeyX", "q", 0, "Q"),
    ("Russian", "KeyA", "ф", 0, "A"),
    ("Russian", "KeyT", "е", 0, "T"),
]


def layouts(page):
    """Each layout's key is pressed on picture after picture until it scores; where it counts
    an error, the US key of its letter must not score on that picture either."""
    start_typed(page, "900")
    page.wait("the first tick", lambda: page.focused() == "Text1")

    def judged(press):
        before = page.counts()
        press()
        page.wait("the key judged", lambda: page.counts() != before, timeout=5)
        return page.counts()[0] > before[0]

    for layout, code, key, modifiers, letter in LAYOUTS:
        what = f"{layout}: the key at {code} typing {key!r} counts as {letter}"
        for _ in range(300):
            if judged(lambda: page.key(code, key, ord(letter) if key.isascii() else 0, key,
                                       modifiers)):
                check(True, what)
                break
            if judged(lambda: page.letter(letter)):
                check(False, what + ": it counted an error on a picture of " + letter)
                break
            judged(lambda: page.key("Escape", "Escape", 27))
        else:
            check(False, what + ": no picture of it in 300")

def console_errors(driver):
    return [e["message"] for e in driver.get_log("browser") if e["level"] in ("SEVERE", "ERROR")]


# A site damaged as a learner's copy may be, and the words the page must say about it, in
# Chinese and then in English: (what, file, damage, Chinese, English).
LOAD_FAILURES = [
    ("opened from the disk", None, "file", "python3 -m http.server", "python3 -m http.server"),
    ("the program missing", "cangjie-drill.wasm", "remove", "找不到 cangjie-drill.wasm",
     "cangjie-drill.wasm is missing"),
    ("the program truncated", "cangjie-drill.wasm", "truncate", "cangjie-drill.wasm 不完整",
     "cangjie-drill.wasm is damaged"),
    ("the pictures missing", "cangjie-drill.data", "remove", "找不到 cangjie-drill.data",
     "cangjie-drill.data is missing"),
    ("the pictures truncated", "cangjie-drill.data", "truncate", "cangjie-drill.data 不完整",
     "cangjie-drill.data is damaged"),
    ("a face missing", "faces/cangjie-drill-kai.ttf", "remove",
     "找不到 faces/cangjie-drill-kai.ttf", "faces/cangjie-drill-kai.ttf is missing"),
]


def load_failures(work, config, site):
    """Each damaged copy of the site, loaded: the page says what went wrong and what to do,
    Chinese first, English beside it, and shows no window."""
    driver = chromium_session.start_chromium(work, config, 1, "failures")
    page = Page(driver)
    try:
        for what, name, damage, chinese, english in LOAD_FAILURES:
            copy = work / f"damaged-{len(list(work.glob('damaged-*')))}"
            shutil.copytree(site, copy)
            if damage == "remove":
                (copy / name).unlink()
            elif damage == "truncate":
                data = (copy / name).read_bytes()
                (copy / name).write_bytes(data[:len(data) * 2 // 3])
            with chromium_session.served(copy) as url:
                driver.get(f"file://{copy}/index.html" if damage == "file" else url)
                page.wait(f"the page to give up ({what})",
                          lambda: page.js("return !document.getElementById('failure').hidden"),
                          timeout=15)
                said = page.js("""return [...document.querySelectorAll('#failure p')]
                    .map(p => [p.lang, p.textContent]);""")
                hidden = page.js("""return getComputedStyle(document.getElementById('Form1'))
                    .visibility === 'hidden'""")
            check(len(said) == 2 and said[0][0] == "zh-Hant" and chinese in said[0][1] and
                  said[1][0] == "en" and english in said[1][1] and hidden,
                  f"{what}: the page says so, in Chinese and in English: {said}")
    finally:
        driver.quit()


def offline(work, config, site):
    """One visit, the server stopped, a reload still drills: the site is kept by its service
    worker. And the app's manifest is read without an error."""
    driver = chromium_session.start_chromium(work, config, 1, "offline")
    page = Page(driver)
    ready = lambda: page.js("return document.body.dataset.state") == "ready"
    try:
        with chromium_session.served(site) as url:
            driver.get(url)
            page.wait("the window ready", ready)
            kept = page.wait("the site kept", lambda: page.js(
                "return !!navigator.serviceWorker.controller"), timeout=20)
            manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
        check(kept and not manifest["errors"] and '"display": "standalone"' in manifest["data"],
              f"one visit installs the site's worker; its manifest reads: {manifest['errors']}")
        driver.refresh()
        if not page.wait("the window ready with the server stopped", ready):
            return
        page.key("Space", " ", 32, " ")
        started = page.wait("the first tick", lambda: page.text("Label1").startswith("正確"))
        before = page.counts()
        page.key("Escape", "Escape", 27)
        page.wait("Esc judged", lambda: page.counts() != before, timeout=5)
        check(started and page.counts() == (before[0], before[1] + 2),
              f"the server stopped, a reload still drills: {page.counts()}")
    finally:
        driver.quit()


RUNS = ((1, "drill"), (1, "typed"), (1, "layouts"), (2, "drill"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", type=Path, required=True)
    parser.add_argument("--node", required=True)
    parser.add_argument("--form-table", required=True)
    parser.add_argument("--artifacts", type=Path, required=True)
    args = parser.parse_args()
    args.artifacts.mkdir(parents=True, exist_ok=True)
    table = json.loads(subprocess.run([args.node, args.form_table], check=True,
                                      capture_output=True, text=True).stdout)

    with tempfile.TemporaryDirectory() as work_dir, chromium_session.served(args.site) as url:
        work = Path(work_dir)
        config = check_no_chinese_font(work)
        for scale, run in RUNS:
            driver = chromium_session.start_chromium(work, config, scale, run)
            try:
                driver.get(url)
                page = Page(driver)
                page.artifacts = args.artifacts
                if page.wait("the window ready", lambda: page.js("return document.body.dataset.state") == "ready"):
                    if run == "drill":
                        drill(page, args.artifacts, table, scale)
                    elif run == "layouts":
                        layouts(page)
                    else:
                        typed_drill(page, args.artifacts)
                errors = console_errors(driver)
                check(not errors, f"no console error ({run}, {scale}x): {errors}")
            finally:
                driver.quit()
        load_failures(work, config, args.site)
        offline(work, config, args.site)
    print(f"screenshots in {args.artifacts}")
    if FAILURES:
        print(f"{len(FAILURES)} check(s) failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
