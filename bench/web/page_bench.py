#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page's figures in headless Chromium, against a floor measured in the same run: a bare
page that shows one picture and draws another on each key (bench/web/bare).

1. Navigation to the first complete paint (the window drawn with its faces, background and
   controls; the floor's picture drawn), the HTTP cache off, rounds in turn; and to the
   first contentful paint, the browser's own (Paint Timing).
2. Key to changed pixels: from the keydown event to the start of the frame that shows what it
   changed (the page's Esc brings a new prompt picture; the floor draws its other picture).
3. The bytes the page loads, every resource's body.

Prints a Markdown table; exits non-zero when a figure could not be taken.
"""

import argparse
import shutil
import statistics
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "web"))
import chromium_session  # noqa: E402

LATENCY_PROBE = """
window.keyLatencies = [];
window.addEventListener('keydown', (event) => {
    const start = event.timeStamp;
    requestAnimationFrame(() => window.keyLatencies.push(performance.now() - start));
}, true);"""


def wait_for(driver, condition, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if driver.execute_script(condition):
            return
        time.sleep(0.01)
    raise RuntimeError(f"timed out waiting for {condition}")


def first_paint(driver, url, mark):
    """Ms from navigation to the page's mark of its complete paint, and to its first
    contentful paint."""
    driver.get(url)
    wait_for(driver, "return document.body.dataset.state === 'ready'")
    wait_for(driver, "return performance.getEntriesByName('first-contentful-paint').length")
    return driver.execute_script("""return [performance.getEntriesByName(arguments[0])[0].startTime,
        performance.getEntriesByName('first-contentful-paint')[0].startTime]""", mark)


def loaded_bytes(driver):
    return driver.execute_script("""
        const entries = [...performance.getEntriesByType('navigation'),
                         ...performance.getEntriesByType('resource')];
        return entries.reduce((sum, e) => sum + e.encodedBodySize, 0);""")


def key(driver, code, key_name, vk):
    for kind in ("rawKeyDown", "keyUp"):
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": kind, "code": code, "key": key_name, "windowsVirtualKeyCode": vk})


PROMPT_HASH = """const c = document.getElementById(arguments[0]);
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let h = c.width; for (let i = 0; i < d.length; i += 5) h = (h * 31 + d[i]) | 0; return h;"""


def key_latencies(driver, url, keys, canvas_id, start_drill):
    """Median ms from a key to the frame that shows it, and how many keys changed pixels."""
    driver.get(url)
    wait_for(driver, "return document.body.dataset.state === 'ready'")
    if start_drill:
        key(driver, "Space", " ", 32)
        wait_for(driver, "return document.getElementById('Text1') === document.activeElement")
    driver.execute_script(LATENCY_PROBE)
    changed = 0
    for _ in range(keys):
        before = driver.execute_script(PROMPT_HASH, canvas_id)
        key(driver, "Escape", "Escape", 27)
        wait_for(driver, "return window.keyLatencies.length > 0 && "
                         "document.body.dataset.box !== 'open'", timeout=5)
        time.sleep(0.05)
        changed += driver.execute_script(PROMPT_HASH, canvas_id) != before
        time.sleep(0.1)
    latencies = driver.execute_script("return window.keyLatencies")
    if len(latencies) != keys:
        raise RuntimeError(f"{len(latencies)} of {keys} keys timed")
    return statistics.median(latencies), changed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", type=Path, required=True)
    parser.add_argument("--pictures", type=Path, required=True,
                        help="the pictures the floor shows (the native build's bin/pic)")
    parser.add_argument("--rounds", type=int, default=11)
    parser.add_argument("--keys", type=int, default=40)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work_dir:
        work = Path(work_dir)
        # One folder, two pages: the drill at its root and the floor in bare/, with two of the
        # drill's own pictures.
        root = work / "root"
        shutil.copytree(args.site, root)
        bare = root / "bare"
        shutil.copytree(Path(__file__).parent / "bare", bare)
        shutil.copy(args.pictures / "a.bmp", bare / "one.bmp")
        shutil.copy(args.pictures / "b.bmp", bare / "two.bmp")
        config, _, _ = chromium_session.fontconfig_without_chinese(work)
        driver = chromium_session.start_chromium(work, config, name="bench")
        try:
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            # Every load a first visit: the site's worker would serve it from its cache.
            driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
            with chromium_session.served(root) as url:
                first_paint(driver, url, "drill-painted")  # warms the server and the browser
                ours, floor, ours_fcp, floor_fcp = [], [], [], []
                for _ in range(args.rounds):
                    complete, contentful = first_paint(driver, url, "drill-painted")
                    ours.append(complete)
                    ours_fcp.append(contentful)
                    page_bytes = loaded_bytes(driver)
                    complete, contentful = first_paint(driver, url + "bare/", "painted")
                    floor.append(complete)
                    floor_fcp.append(contentful)
                    floor_bytes = loaded_bytes(driver)
                key_ours, changed_ours = key_latencies(driver, url, args.keys, "Image3", True)
                key_floor, changed_floor = key_latencies(driver, url + "bare/", args.keys,
                                                         "picture", False)
        finally:
            driver.quit()

    ours_ms, floor_ms = statistics.median(ours), statistics.median(floor)
    ratio = statistics.median(o / f for o, f in zip(ours, floor))
    fcp_ratio = statistics.median(o / f for o, f in zip(ours_fcp, floor_fcp))
    mb = page_bytes / 1e6
    print(f"| figure | ours | floor | ratio | target | met? |")
    print(f"|---|---|---|---|---|---|")
    print(f"| W1. navigation to the first complete paint, cache off, median of {args.rounds} (ms; "
          f"ratio: median of the paired ratios) | {ours_ms:.1f} | {floor_ms:.1f} | {ratio:.2f} | "
          f"ratio <= 1.5 | {'yes' if ratio <= 1.5 else '**no**'} |")
    print(f"| W1b. navigation to the first contentful paint, cache off, median of {args.rounds} "
          f"(ms; ratio as W1) | {statistics.median(ours_fcp):.1f} | "
          f"{statistics.median(floor_fcp):.1f} | {fcp_ratio:.2f} | ratio <= 2 | "
          f"{'yes' if fcp_ratio <= 2 else '**no**'} |")
    print(f"| W2. key to the frame that shows it, median of {args.keys} (ms; ours: Esc, a new "
          f"prompt, {changed_ours} of {args.keys} changed the picture; floor: "
          f"{changed_floor} of {args.keys}) | {key_ours:.2f} | {key_floor:.2f} | "
          f"{key_ours / key_floor:.2f} | ours <= 16 ms | {'yes' if key_ours <= 16 else '**no**'} |")
    print(f"| W3. bytes the page loads, every body (MB; floor: its page and two pictures) | "
          f"{mb:.2f} | {floor_bytes / 1e6:.2f} | - | <= 2 MB | {'yes' if mb <= 2 else '**no**'} |")
    print()
    print("rounds, navigation to first paint (ms), ours:", " ".join(f"{v:.1f}" for v in ours))
    print("rounds, navigation to first paint (ms), floor:", " ".join(f"{v:.1f}" for v in floor))
    if changed_ours < args.keys * 0.9 or changed_floor != args.keys:
        print("FAILED: the keys did not change the pictures", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
