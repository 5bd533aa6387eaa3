// The page in a real browser: Debian's Chromium, headless, typed at like the
// window in its end-to-end test. Every screen must equal pixel for pixel the
// native program's headless screenshot after the same keys, and the file
// the page saves must equal the native program's bytes.
//
//   NORVEK=build/default/src/app/norvek NORVEK_SITE=build/web/site node --test
//
// Skips, saying why, only where Chromium cannot start.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import {
  awaitCanvas, busySecondsWhileIdle, launchBrowser, openPage, readPng, servedSite, setting,
} from './support.mjs';

const norvek = setting('NORVEK');
const site = setting('NORVEK_SITE');

const { browser, reason } = await launchBrowser();
if (reason) console.log(`SKIP: ${reason}`);

// A keypad key from its place on the keyboard and what it types: "2" with
// Num Lock on, the key of the cursor block with it off. The playwright
// keyboard has no Num Lock (its keypad is always off), so the key goes in
// through the browser's input protocol.
function keypad(code, key, virtualKey) {
  return async (page) => {
    const session = await page.context().newCDPSession(page);
    const text = key.length === 1 ? key : undefined;
    await session.send('Input.dispatchKeyEvent', {
      type: text ? 'keyDown' : 'rawKeyDown', key, code, text, windowsVirtualKeyCode: virtualKey,
      location: 3 });
    await session.send('Input.dispatchKeyEvent',
                       { type: 'keyUp', key, code, windowsVirtualKeyCode: virtualKey, location: 3 });
    await session.detach();
  };
}

async function type(page, keys) {
  for (const key of keys) {
    if (typeof key === 'function') await key(page);
    else await page.keyboard.press(key);
  }
}

async function download(page) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  const path = await file.path();
  return readFileSync(path);
}

// On screen at 2× each page pixel is a uniform 2×2 square of its colour:
// the scale is a whole number and the browser does not smooth it.
async function assertSharpSquares(page, referencePath) {
  assert.equal(await page.$eval('#screen', (c) => c.dataset.scale), '2');
  const shown = readPng(await page.locator('#screen').screenshot());
  const expected = readPng(referencePath);
  assert.equal(shown.width, 2 * expected.width);
  assert.equal(shown.height, 2 * expected.height);
  let differing = 0;
  for (let y = 0; y < shown.height; ++y) {
    for (let x = 0; x < shown.width; ++x) {
      const at = (y * shown.width + x) * 4;
      const from = ((y >> 1) * expected.width + (x >> 1)) * 4;
      for (let channel = 0; channel < 3; ++channel) {
        if (shown.data[at + channel] !== expected.data[from + channel]) {
          differing += 1;
          break;
        }
      }
    }
  }
  assert.equal(differing, 0, 'screen pixels that are not their page pixel');
}

// The panel as it is shown: its message and table, and the two
// plots, each the SVG text its image shows, whether the browser drew it, and
// whether it is a well-formed SVG document.
async function readAnalysis(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    const plot = (id) => {
      const image = document.getElementById(id);
      const prefix = 'data:image/svg+xml;charset=utf-8,';
      if (image.hidden || !image.src.startsWith(prefix)) return null;
      const svg = decodeURIComponent(image.src.slice(prefix.length));
      const doc = new DOMParser().parseFromString(svg, 'image/svg+xml');
      return {
        svg,
        drawn: image.complete && image.naturalWidth > 0,
        wellFormed: doc.documentElement.localName === 'svg' &&
                    doc.getElementsByTagName('parsererror').length === 0,
      };
    };
    return {
      message: text('analysis-message'),
      table: text('analysis-table'),
      bode: plot('analysis-bode'),
      step: plot('analysis-step'),
    };
  });
}

// The value of the table's row `label` in SI units: its number times the
// prefix of its unit.
const kPrefixes = { p: 1e-12, n: 1e-9, 'µ': 1e-6, m: 1e-3, k: 1e3, M: 1e6 };
const kUnits = ['Hz', '°', 'dB', 'rad', 's', 'F', 'Ω'];
function tableFigure(table, label) {
  const line = table.split('\n').find((row) => row.startsWith(label + '  '));
  if (line === undefined) return undefined;
  const words = line.slice(label.length).trim().split(/\s+/);
  const number = words.find((word) => /^-?\d/.test(word));
  const unit = words.find((word) => !/^-?\d/.test(word)) ?? '';
  const base = kUnits.find((name) => unit.endsWith(name)) ?? unit;
  const prefix = unit.slice(0, unit.length - base.length);
  return Number(number) * (kPrefixes[prefix] ?? 1);
}

async function analysesShown(page, count) {
  await page.waitForFunction((n) => window.norvekMetrics.analyses >= n, count);
}

function assertClean({ problems, requests }, origin) {
  assert.deepEqual(problems, [], 'console errors');
  const elsewhere = requests.filter((url) => !url.startsWith(origin + '/'));
  assert.deepEqual(elsewhere, [], 'requests to another host');
}

describe('the page in Chromium', { skip: reason }, () => {
  const served = servedSite(browser, site, norvek);
  const reference = served.reference;

  // The steps of the window's main run: each the keys typed at the page and
  // the same keys in a key script.
  const mainSteps = [
    { what: 'start', keys: [], script: '' },
    { what: 'the worked example', keys: ['Space'], script: ' ' },
    { what: 'the prompt of B', keys: ['5'], script: '5' },
    { what: 'a line typed, a refused key, erased', keys: ['9', '9', 'ArrowUp', 'Control+u'],
      script: '99{Up}{Ctrl+U}' },
    { what: 'B = 2', keys: ['2', 'Enter'], script: '2{Enter}' },
    { what: 'Ip = 2.5 on the keypad',
      keys: ['4', keypad('Numpad2', '2', 0x62), keypad('NumpadDecimal', '.', 0x6e),
             keypad('Numpad5', '5', 0x65), 'NumpadEnter'],
      script: '42.5{Enter}' },
    { what: 'keypad 6 with Num Lock off', keys: [keypad('Numpad6', 'ArrowRight', 0x27)],
      script: '{Right}' },
    { what: 'a smaller window', keys: [], script: '', resize: { width: 700, height: 640 } },
    { what: 'help page 1', keys: ['F1'], script: '{F1}' },
    { what: 'back to the main screen', keys: ['Escape'], script: '{Esc}' },
    { what: 'fv = 5.5E2, a shifted letter', keys: ['1', '5', '.', '5', 'Shift+E', '2', 'Enter'],
      script: '15.5E2{Enter}' },
  ];

  test('the window\'s main run: every screen, F7, the download, a reload', async () => {
    const ref = reference(mainSteps.map((step) => step.script + '{Snap}').join('') + '{F7}');
    const visit = await openPage(browser, served.origin);
    const { page } = visit;
    for (const [i, step] of mainSteps.entries()) {
      if (step.resize) await page.setViewportSize(step.resize);
      await type(page, step.keys);
      await awaitCanvas(page, ref.snap(i + 1), step.what);
      if (i === 0) await assertSharpSquares(page, ref.snap(1));
      if (step.resize) {
        const { scale, width } = await page.$eval('#screen', (c) => ({
          scale: c.dataset.scale, width: c.getBoundingClientRect().width }));
        assert.equal(scale, '1');
        assert.equal(width, 640);
      }
    }
    await page.keyboard.press('F7');
    await page.locator('#restart').waitFor({ state: 'visible' });
    assert.deepEqual(await download(page), readFileSync(ref.file), 'the downloaded file');

    // The next visit starts with the saved inputs.
    const start = reference('{Snap}', ref.file);
    await page.reload();
    await awaitCanvas(page, start.snap(1), 'the saved inputs after a reload');
    assertClean(visit, served.origin);
    await visit.context.close();
  });

  test('waiting for a key costs no processor time; Shift+A leaves like F7, saving', async () => {
    const ref = reference('{Snap}A');
    const visit = await openPage(browser, served.origin);
    await awaitCanvas(visit.page, ref.snap(1), 'start');
    // No polling loop: the run is suspended on a promise. The bound leaves
    // room for the browser's own work on a loaded machine.
    const idleSeconds = 2;
    const busy = await busySecondsWhileIdle(visit.page, idleSeconds);
    console.log(`idle: the page's main thread was busy ${(busy * 1000).toFixed(1)} ms ` +
                `in ${idleSeconds} s of waiting for a key`);
    assert.ok(busy < 0.1 * idleSeconds, `${busy} s busy in ${idleSeconds} s of waiting`);
    await visit.page.keyboard.press('Shift+A');
    await visit.page.locator('#restart').waitFor({ state: 'visible' });
    assert.equal((await download(visit.page)).toString('latin1'),
                 '500,12.5,20,3,1,40000,11.8,45,1,100\r\n');
    assertClean(visit, served.origin);
    await visit.context.close();
  });

  test('Ctrl+Break ends without saving; start again and an upload work offline', async () => {
    const ref = reference('5{Ctrl+Break}{Snap}x');
    const visit = await openPage(browser, served.origin);
    const { page } = visit;
    await type(page, ['5', 'Control+Pause']);
    await awaitCanvas(page, ref.snap(1), '*Break*');
    await page.keyboard.press('x');
    await page.locator('#restart').waitFor({ state: 'visible' });
    await page.click('#download');
    assert.match(await page.textContent('#status'), /No inputs are saved yet/);

    // Nothing more is fetched once the page is loaded.
    await visit.context.setOffline(true);
    const fresh = reference('{Snap}');
    await page.click('#restart');
    await awaitCanvas(page, fresh.snap(1), 'a fresh start');
    const saved = reference('730{Enter}{F7}');  // Att = 30 dB, saved
    await page.setInputFiles('#upload-file', saved.file);
    const uploaded = reference('{Snap}', saved.file);
    await awaitCanvas(page, uploaded.snap(1), 'the uploaded inputs');
    assertClean(visit, served.origin);
    await visit.context.close();
  });

  test('the analysis panel shows the loop typed in, follows a nudge and says why it cannot',
       async () => {
    const visit = await openPage(browser, served.origin);
    const { page } = visit;
    assert.match((await readAnalysis(page)).message, /Space computes/);
    const [screen, panel] = await Promise.all(
      ['#screen', '#analysis'].map((selector) => page.locator(selector).boundingBox()));
    assert.ok(panel.x >= screen.x + screen.width && panel.y < screen.y + screen.height,
              'the panel is not beside the canvas');
    // fv = 900 MHz, fr = 200 kHz (N = 4500), Kv = 20 MHz/V, Ip = 5 mA,
    // B = 10 kHz, fh = 25 MHz; ph = 45°, Att = 20 dB and fe = 1 kHz as they
    // are. Each entry computes.
    for (const entry of ['1900', '2200', '320', '45', '510', '825000']) {
      await page.keyboard.type(entry);
      await page.keyboard.press('Enter');
    }
    await analysesShown(page, 6);
    const shown = await readAnalysis(page);
    assert.equal(shown.message, '');
    assert.doesNotMatch(shown.table, /Warnings/);
    const expected = [
      ['fc', 4341.71, 0.01], ['PM', 44.842, 0.001], ['GM', 19.24, 0.01],
      ['f at −180°', 20189, 1], ['closed loop −3 dB', 7816, 1], ['peaking', 3.16, 0.01],
      ['Att at fr', 20.02, 0.01], ['lock time', 574.97e-6, 1e-8],
      ['Ts (classic estimate)', 800.54e-6, 1e-8],
      ['phase peak', 1.138, 0.001],
    ];
    for (const [label, value, tolerance] of expected) {
      const figure = tableFigure(shown.table, label);
      assert.ok(Math.abs(figure - value) <= tolerance,
                `${label}: ${figure} in the panel, ${value} expected\n${shown.table}`);
    }
    for (const [name, plot, mark] of [['Bode', shown.bode, 'fc 4.34 kHz'],
                                      ['step', shown.step, 'lock 575 µs']]) {
      assert.ok(plot !== null, `no ${name} plot`);
      assert.ok(plot.wellFormed && plot.drawn, `the ${name} plot is not a drawn SVG`);
      assert.ok(plot.svg.includes(mark), `the ${name} plot does not mark ${mark}`);
    }

    // A nudge of the phase margin computes again: a new crossover.
    await page.keyboard.press('ArrowRight');
    await analysesShown(page, 7);
    const nudged = await readAnalysis(page);
    assert.ok(Math.abs(tableFigure(nudged.table, 'PM') - 44.842) > 0.1, nudged.table);
    assert.notEqual(nudged.bode.svg, shown.bode.svg);

    // N = 0: the screen shows its error, the panel says so and shows no plot.
    await page.keyboard.type('n0');
    await page.keyboard.press('Enter');
    await analysesShown(page, 8);
    const failed = await readAnalysis(page);
    assert.equal(failed.message, 'No analysis: Division by zero');
    assert.equal(failed.table, '');
    assert.equal(failed.bode, null);
    assert.equal(failed.step, null);
    assertClean(visit, served.origin);
    await visit.context.close();
  });

  test('a failed save never ends the run; F7 works once the folder is writable', async () => {
    const visit = await openPage(browser, served.origin);
    const { page } = visit;
    // A folder the program may not write to: each F7 fails and the run goes
    // on. (The native program cannot be made to fail so when run as root,
    // so the screens are not compared here.)
    await page.waitForFunction(() => window.norvekFiles() !== null);
    await page.evaluate(() => window.norvekFiles().chmod('/norvek', 0o555));
    for (let i = 0; i < 3; ++i) await page.keyboard.press('F7');
    await type(page, ['7', '3', '0', 'Enter']);  // Att = 30 dB, after the failures
    await page.waitForTimeout(200);
    assert.equal(await page.locator('#restart').isVisible(), false);
    await page.evaluate(() => window.norvekFiles().chmod('/norvek', 0o755));
    await page.keyboard.press('F7');
    await page.locator('#restart').waitFor({ state: 'visible' });
    assert.equal((await download(page)).toString('latin1'),
                 '500,12.5,30,3,1,40000,11.8,45,1,100\r\n');
    assert.deepEqual(visit.problems, []);
    await visit.context.close();
  });
});
