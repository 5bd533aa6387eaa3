// The page on other devices and with other inputs: phones and narrow
// windows, the key pad and taps by touch, the focus that decides where keys
// go, uploads that the parameter-file reader refuses, the precompressed
// files, the reload with the server gone and the page opened as a file.
// Screens are compared pixel for pixel with the native headless run.
//
//   NORVEK=build/default/src/app/norvek NORVEK_SITE=build/web/site node --test page_devices.test.mjs
//
// Skips, saying why, only where Chromium cannot start.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { get } from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { describe, test } from 'node:test';
import {
  awaitCanvas, canvasPixels, launchBrowser, openPage, pixelsDiffering, readPng, servedSite,
  serveSite, setting,
} from './support.mjs';

const norvek = setting('NORVEK');
const site = resolve(setting('NORVEK_SITE'));

const { browser, reason } = await launchBrowser();
if (reason) console.log(`SKIP: ${reason}`);

const kPhone = { viewport: { width: 390, height: 844 },
                 options: { hasTouch: true, isMobile: true, deviceScaleFactor: 3 } };
const kNarrow = { viewport: { width: 600, height: 800 }, options: { hasTouch: true } };

// Case A, the hop example, as a key script: fv 900 MHz, fr 200 kHz, Kv 20
// MHz/V (a 1 typed and erased), Ip 5 mA, B 10 kHz, ph 45°, Att 20 dB, fh 25
// MHz (as 2.5E4 kHz) and fe 1 kHz; every Enter computes.
const kCaseAScript = '1900{Enter}2200{Enter}321{Bksp}0{Enter}45{Enter}510{Enter}645{Enter}' +
                     '720{Enter}82.5E4{Enter}91{Enter}';
const kCaseAEntries = 9;

// The same on the pad, each step a pad key (section and data-key) or a tap
// at a text cell of the canvas: fv's entry opened from its input line.
const kCaseAPad = [
  { cell: [7, 12] }, ...'900'.split('').map((key) => ['digits', key]), ['digits', 'Enter'],
  ['values', '2'], ['digits', '2'], ['digits', '0'], ['digits', '0'], ['digits', 'Enter'],
  ['values', '3'], ['digits', '2'], ['digits', '1'], ['digits', 'Backspace'], ['digits', '0'],
  ['digits', 'Enter'],
  ['values', '4'], ['digits', '5'], ['digits', 'Enter'],
  ['values', '5'], ['digits', '1'], ['digits', '0'], ['digits', 'Enter'],
  ['values', '6'], ['digits', '4'], ['digits', '5'], ['digits', 'Enter'],
  ['values', '7'], ['digits', '2'], ['digits', '0'], ['digits', 'Enter'],
  ['values', '8'], ['digits', '2'], ['digits', '.'], ['digits', '5'], ['digits', 'E'],
  ['digits', '4'], ['digits', 'Enter'],
  ['values', '9'], ['digits', '1'], ['digits', 'Enter'],
];

// The middle of text cell (row, column), counted from 1, on the canvas.
async function cellPosition(page, row, column) {
  const box = await page.locator('#screen').boundingBox();
  return { x: ((column - 0.5) * box.width) / 80, y: ((row - 0.5) * box.height) / 30 };
}

async function tapPad(page, steps) {
  for (const step of steps) {
    if (step.cell) {
      await page.locator('#screen').tap({ position: await cellPosition(page, ...step.cell) });
    } else {
      await page.locator(`#keypad .${step[0]} button[data-key="${step[1]}"]`).tap();
    }
  }
}

const analysesShown = (page, count) =>
  page.waitForFunction((n) => window.norvekMetrics.analyses >= n, count);

// Where the layout goes wrong on a narrow screen: the page wider than its
// window, the canvas cut on a side, something that scrolls inside the page.
async function layoutProblems(page) {
  return page.evaluate(() => {
    const problems = [];
    const root = document.documentElement;
    if (root.scrollWidth > root.clientWidth) {
      problems.push(`the page scrolls sideways: ${root.scrollWidth} > ${root.clientWidth}`);
    }
    const canvas = document.getElementById('screen').getBoundingClientRect();
    if (canvas.left < 0 || canvas.right > root.clientWidth) {
      problems.push(`the canvas is cut: ${canvas.left}..${canvas.right} of ${root.clientWidth}`);
    }
    for (const element of document.querySelectorAll('body *')) {
      const style = getComputedStyle(element);
      const scrolls = /(auto|scroll)/.test(style.overflowX + style.overflowY);
      if (scrolls && (element.scrollHeight > element.clientHeight ||
                      element.scrollWidth > element.clientWidth)) {
        problems.push(`#${element.id || element.localName} scrolls inside the page`);
      }
    }
    return problems;
  });
}

describe('the page on phones, by touch, with the focus elsewhere, offline', { skip: reason }, () => {
  const served = servedSite(browser, site, norvek);
  const reference = served.reference;

  test('on a phone and a narrow window the pad drives case A as the keyboard does', async () => {
    const caseA = reference(kCaseAScript + '{Snap}');
    // The keyboard's run, for its panel.
    const desktop = await openPage(browser, served.origin);
    await desktop.page.keyboard.type('1900\n2200\n321');
    await desktop.page.keyboard.press('Backspace');
    await desktop.page.keyboard.type('0\n45\n510\n645\n720\n82.5E4\n91\n');
    await analysesShown(desktop.page, kCaseAEntries);
    await awaitCanvas(desktop.page, caseA.snap(1), 'case A by keyboard');
    const keyboardTable = await desktop.page.textContent('#analysis-table');
    await desktop.context.close();

    for (const { viewport, options } of [kPhone, kNarrow]) {
      const what = `${viewport.width}×${viewport.height}`;
      const { context, page, problems } = await openPage(browser, served.origin, viewport, options);
      assert.ok(await page.locator('#keypad').isVisible(), `${what}: no key pad on a touch screen`);
      const sizes = await page.$$eval('#keypad button', (buttons) => buttons.map((button) => {
        const box = button.getBoundingClientRect();
        return { key: button.textContent, width: box.width, height: box.height };
      }));
      const small = sizes.filter(({ width, height }) => width < 44 || height < 44);
      assert.deepEqual(small, [], `${what}: pad keys under 44 CSS px`);
      assert.deepEqual(await layoutProblems(page), [], what);

      await tapPad(page, kCaseAPad);
      await analysesShown(page, kCaseAEntries);
      await awaitCanvas(page, caseA.snap(1), `${what}: case A on the pad`);
      assert.equal(await page.textContent('#analysis-table'), keyboardTable, what);
      // The table and plots are in; the page is still no wider than the
      // screen, the panel under the canvas.
      assert.deepEqual(await layoutProblems(page), [], `${what} with the analysis`);
      const [screen, panel] = await Promise.all(
        ['#screen', '#analysis'].map((selector) => page.locator(selector).boundingBox()));
      assert.ok(panel.y >= screen.y + screen.height, `${what}: the panel is not under the canvas`);
      const room = await page.$eval('main', (main) => main.clientWidth - 16);
      assert.ok(screen.width >= room - 1, `${what}: the canvas is ${screen.width} of ${room} wide`);
      assert.deepEqual(problems, [], what);
      await context.close();
    }
  });

  test('a status text does not move the layout; a tap off the input lines opens nothing',
       async () => {
    const start = reference('{Snap}');
    const { context, page } = await openPage(browser, served.origin, { width: 1280, height: 800 });
    await awaitCanvas(page, start.snap(1), 'start');
    const boxes = () => Promise.all(['#screen', '#analysis', '#download', '#about'].map(
      (selector) => page.locator(selector).boundingBox()));
    const before = await boxes();
    assert.equal(await page.$eval('#screen', (c) => c.dataset.scale), '1');
    // A click on the title bar and one on a description line: no entry.
    for (const [row, column] of [[1, 40], [3, 20]]) {
      await page.locator('#screen').click({ position: await cellPosition(page, row, column) });
    }
    await page.click('#download');  // the longest status: nothing is saved yet
    assert.match(await page.textContent('#status'), /No inputs are saved yet/);
    await page.locator('#screen').focus();
    await page.keyboard.press('F7');
    await page.locator('#restart').waitFor({ state: 'visible' });
    assert.match(await page.textContent('#status'), /saved in this browser/);
    assert.deepEqual(await boxes(), before);
    await page.click('#restart');
    await awaitCanvas(page, reference('{Snap}', reference('{F7}').file).snap(1), 'after F7');
    await context.close();
  });

  test('keys go to the calculator only while the canvas has the focus', async () => {
    const computed = reference(' {Snap}');
    const broken = reference(' 5{Ctrl+C}{Snap}');
    const { context, page, problems } = await openPage(browser, served.origin,
                                                       { width: 600, height: 800 });
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.keyboard.press('Space');
    await analysesShown(page, 1);
    await awaitCanvas(page, computed.snap(1), 'computed');

    // Tab leaves the canvas for the controls, in the page's order.
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keypad-toggle');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'download');
    const frames = await page.evaluate(() => window.norvekMetrics.frames);
    await page.keyboard.type('5');  // a button's, not the calculator's
    await page.keyboard.press('PageDown');
    await page.waitForFunction(() => window.scrollY > 0);
    assert.equal(await page.evaluate(() => window.norvekMetrics.frames), frames);
    assert.equal(pixelsDiffering(await canvasPixels(page), readPng(computed.snap(1)).data), 0);

    // Ctrl+C copies the selected text.
    await page.evaluate(() => {
      const range = document.createRange();
      range.selectNodeContents(document.getElementById('analysis-title'));
      getSelection().removeAllRanges();
      getSelection().addRange(range);
    });
    await page.keyboard.press('Control+c');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
                 'The loop as designed');

    // A click gives the canvas the focus again; there Ctrl+C in an entry is
    // the classic Break.
    await page.locator('#screen').click({ position: await cellPosition(page, 1, 40) });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.keyboard.press('5');
    await page.keyboard.press('Control+c');
    await awaitCanvas(page, broken.snap(1), '*Break* after Ctrl+C in an entry');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('an upload the reader refuses changes nothing, with its reason', async () => {
    const saved = reference('730{Enter}{F7}');  // Att = 30 dB
    const shown = reference('{Snap}', saved.file);
    const { context, page, problems } = await openPage(browser, served.origin);
    await page.setInputFiles('#upload-file', saved.file);
    await awaitCanvas(page, shown.snap(1), 'the uploaded inputs');
    assert.match(await page.textContent('#status'), /^Loaded norvek1\.dat\./);
    const stored = () => page.evaluate(() => Array.from(window.norvekFiles().readFile(
      '/norvek/norvek1.dat')));
    const good = Array.from(readFileSync(saved.file));
    for (const [name, bytes, why] of [
      ['garbage.dat', 'garbage\r\n', 'Input past end of file'],
      ['empty.dat', '', 'Input past end of file'],
      ['short.dat', '500,12.5,20\r\n', 'Input past end of file'],
    ]) {
      await page.setInputFiles('#upload-file',
                               { name, mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
      await page.waitForFunction((file) => document.getElementById('status').textContent
        .startsWith(file), name);
      assert.equal(await page.textContent('#status'),
                   `${name} was not loaded: ${why}. The stored inputs are as they were.`);
      assert.deepEqual(await stored(), good, `${name}: the stored file`);
      await awaitCanvas(page, shown.snap(1), `${name}: the run goes on`);
    }
    // What the browser keeps is the good file too.
    await page.reload();
    await awaitCanvas(page, shown.snap(1), 'the stored inputs after a reload');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the files are served precompressed', async () => {
    const response = (path, encoding) => new Promise((done, fail) => {
      get(served.origin + path, { headers: encoding ? { 'Accept-Encoding': encoding } : {} },
          (answer) => {
            let size = 0;
            answer.on('data', (chunk) => { size += chunk.length; });
            answer.on('end', () => done({ size, headers: answer.headers }));
          }).on('error', fail);
    });
    for (const [encoding, suffix, coding] of [['gzip, deflate, br', '.br', 'br'],
                                              ['gzip', '.gz', 'gzip'], [null, '', undefined]]) {
      const { size, headers } = await response('/norvek.wasm', encoding);
      assert.equal(headers['content-encoding'], coding, `Accept-Encoding: ${encoding}`);
      assert.equal(headers['content-type'], 'application/wasm');
      assert.equal(size, statSync(join(site, 'norvek.wasm' + suffix)).size);
    }
    const { page, context } = await openPage(browser, served.origin);
    const wasm = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((entry) => entry.name.endsWith('/norvek.wasm'))
      .map(({ encodedBodySize, decodedBodySize }) => ({ encodedBodySize, decodedBodySize }))[0]);
    assert.equal(wasm.encodedBodySize, statSync(join(site, 'norvek.wasm.br')).size);
    assert.equal(wasm.decodedBodySize, statSync(join(site, 'norvek.wasm')).size);
    await context.close();
  });

  test('the service worker keeps the build for a reload with the server gone', async () => {
    // A site of its own, so that its server can stop and its build change.
    const copy = mkdtempSync(join(tmpdir(), 'norvek-site-'));
    cpSync(site, copy, { recursive: true });
    const own = await serveSite(copy);
    const start = reference('{Snap}');
    const computed = reference(' {Snap}');
    try {
      const { context, page, problems } = await openPage(browser, own.origin);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      const [first] = await page.evaluate(() => caches.keys());
      assert.match(first, /^norvek-[0-9a-f]{16}$/);

      // A new build: another worker, whose cache replaces the old one.
      const worker = join(copy, 'norvek_sw.js');
      writeFileSync(worker, readFileSync(worker, 'utf8').replace(first, 'norvek-0123456789abcdef'));
      for (const suffix of ['.gz', '.br']) rmSync(worker + suffix, { force: true });
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      await page.waitForFunction(() => caches.keys().then(
        (names) => names.length === 1 && names[0] === 'norvek-0123456789abcdef'));

      own.stop();
      await page.reload();
      await awaitCanvas(page, start.snap(1), 'the start screen offline');
      await page.keyboard.press('Space');
      await awaitCanvas(page, computed.snap(1), 'a computation offline');
      assert.deepEqual(problems, []);
      await context.close();
    } finally {
      own.stop();
      rmSync(copy, { recursive: true, force: true });
    }
  });

  test('opened as a file, the page says it must be served, and how', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto('file://' + join(site, 'index.html'));
    await page.waitForFunction(() => document.getElementById('status').textContent !== 'Loading…');
    assert.match(await page.textContent('#status'), /must be served.*scripts\/web\.sh/);
    await context.close();
  });
});
