# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the page's end-to-end test and its benchmark share: a folder served on localhost, a
fontconfig that shows the browser no Chinese font, and Debian's headless Chromium."""

import contextlib
import functools
import http.server
import os
import subprocess
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(folder):
    """The folder on a free port of localhost, as Python's plain static server serves it."""
    handler = functools.partial(QuietHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/"
    finally:
        server.shutdown()


def fontconfig_without_chinese(work):
    """A fontconfig that sees one Latin face (DejaVu) and nothing else. Returns its file and
    the families fc-list finds through it, all of them and those that write Chinese."""
    config = work / "fonts.conf"
    config.write_text(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>{work}/fontcache</cachedir>
</fontconfig>
""")
    env = {**os.environ, "FONTCONFIG_FILE": str(config)}

    def families(*pattern):
        return subprocess.run(["fc-list", *pattern, "family"], env=env, check=True,
                              capture_output=True, text=True).stdout.splitlines()

    return config, families(":"), families(":lang=zh-tw")


def start_chromium(work, config, scale=1, name="profile"):
    """Headless Chromium with a fresh profile, nothing of its own on the network, its
    console kept for get_log, and fontconfig reading `config`."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-first-run", "--disable-default-apps",
                f"--user-data-dir={work / f'{name}-{scale}x'}",
                f"--force-device-scale-factor={scale}", "--window-size=1200,1000"):
        options.add_argument(arg)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service("/usr/bin/chromedriver", env={**os.environ, "FONTCONFIG_FILE": str(config)})
    return webdriver.Chrome(service=service, options=options)
