// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Firefox ESR for the engines' end-to-end test (engines_e2e.py), driven over WebDriver BiDi by
// puppeteer-core, with no geckodriver: one JSON command a line on standard input, one JSON
// answer a line on standard output ({value} or {error}). Started with the folder that holds
// node_modules/puppeteer-core as its argument.
import { createRequire } from 'node:module';
import readline from 'node:readline';

const require = createRequire(`${process.argv[2]}/`);
const puppeteer = require('puppeteer-core');

const browser = await puppeteer.launch({
  browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
  env: process.env,
});
const page = (await browser.pages())[0] ?? (await browser.newPage());

const commands = {
  goto: ({ url }) => page.goto(url, { waitUntil: 'load' }).then(() => null),
  // A function body, as WebDriver's execute script takes it, with its arguments.
  js: ({ script, args }) => page.evaluate(`(function () { ${script} }).apply(null, ${
    JSON.stringify(args)})`),
  // A key pressed and released as a keyboard would, Shift held for shift.
  key: async ({ key, shift }) => {
    if (shift) await page.keyboard.down('Shift');
    await page.keyboard.press(key);
    if (shift) await page.keyboard.up('Shift');
    return null;
  },
  type: ({ text }) => page.keyboard.type(text).then(() => null),
  viewport: ({ width, height }) => page.setViewport({ width, height }).then(() => null),
  quit: () => browser.close().then(() => null),
};

for await (const line of readline.createInterface({ input: process.stdin })) {
  const { op, ...rest } = JSON.parse(line);
  let answer;
  try {
    answer = { value: (await commands[op](rest)) ?? null };
  } catch (error) {
    answer = { error: `${error}` };
  }
  process.stdout.write(`${JSON.stringify(answer)}\n`);
  if (op === 'quit') process.exit(0);
}
