// The noise form of the page's analysis panel in a real browser (Debian's
// Chromium, headless): filled in, it adds the noise rows and plot of the
// loop on the screen, as `norvek analyze` gives them; its entries outlive a
// reload; an entry the option refuses is said, and the rest stands.
//
//   NORVEK_SITE=build/web/site node --test noise_panel.test.mjs
//
// Skips, saying why, only where Chromium cannot start.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { launchBrowser, openPage, servedSite, setting } from './support.mjs';

const site = setting('NORVEK_SITE');

const { browser, reason } = await launchBrowser();
if (reason) console.log(`SKIP: ${reason}`);

// The worked example: fv 900, fr 200, Kv 20, Ip 5, B 10, fh 25000 typed,
// ph 45, Att 20 and fe 1 as they are; each entry computes.
async function typeExample(page) {
  for (const entry of ['1900', '2200', '320', '45', '510', '825000']) {
    await page.keyboard.type(entry);
    await page.keyboard.press('Enter');
  }
}

async function analysesShown(page, count) {
  await page.waitForFunction((n) => window.norvekMetrics.analyses >= n, count);
}

async function fillNoiseForm(page, entries) {
  for (const [name, value] of Object.entries(entries)) {
    await page.locator(`#noise-form [name="${name}"]`).fill(value);
  }
  await page.evaluate(() => document.getElementById('noise-form').dispatchEvent(new Event('change')));
}

async function readPanel(page) {
  return page.evaluate(() => {
    const image = document.getElementById('analysis-noise');
    const prefix = 'data:image/svg+xml;charset=utf-8,';
    const svg = !image.hidden && image.src.startsWith(prefix)
      ? decodeURIComponent(image.src.slice(prefix.length)) : null;
    return {
      table: document.getElementById('analysis-table').textContent,
      noiseMessage: document.getElementById('noise-message').textContent,
      svg,
      drawn: image.complete && image.naturalWidth > 0,
    };
  });
}

// The number of the table's row `label`, times the prefix of its unit.
function figure(table, label) {
  const line = table.split('\n').find((row) => row.startsWith(label + '  '));
  if (line === undefined) return undefined;
  const [unit, number] = line.slice(label.length).trim().split(/\s+/);
  const prefix = { f: 1e-15, p: 1e-12 }[unit.length === 2 && unit.endsWith('s') ? unit[0] : ''];
  return Number(number) * (prefix ?? 1);
}

const kExample = {
  fom: '-225', flicker: '-115', vco: '10k:-90,100k:-115,1M:-137,10M:-155',
  ref: '100:-130,1k:-150,10k:-160', refFreq: '10', leakage: '1n', band: '',
};

describe('the noise form in Chromium', { skip: reason }, () => {
  const served = servedSite(browser, site, null);

  test('fills in, shows the figures and the plot, and is kept over a reload', async () => {
    const { context, page, problems } = await openPage(browser, served.origin);
    await typeExample(page);
    await analysesShown(page, 6);
    assert.doesNotMatch((await readPanel(page)).table, /jitter/);

    await fillNoiseForm(page, kExample);
    await analysesShown(page, 7);
    const shown = await readPanel(page);
    assert.equal(shown.noiseMessage, '');
    const expected = [
      ['rms phase error', 0.88966, 1e-5], ['jitter', 2.74587e-12, 1e-17],
      ['L at 10 kHz', -85.7104, 1e-4], ['spur at fr', -116.873, 1e-3],
    ];
    for (const [label, value, tolerance] of expected) {
      const got = figure(shown.table, label);
      assert.ok(Math.abs(got - value) <= tolerance, `${label}: ${got}, ${value} expected\n${shown.table}`);
    }
    assert.match(shown.table, /dominant noise\s+vco\n/);
    assert.ok(shown.svg !== null && shown.drawn, 'no noise plot drawn');
    for (const mark of ['fc 4.34 kHz', 'fr 200 kHz', 'band 100 Hz to 100 kHz', 'data-series="R3"']) {
      assert.ok(shown.svg.includes(mark), `the noise plot lacks ${mark}`);
    }

    // A new visit has the entries, and the first loop computed has its noise.
    await page.reload();
    await page.waitForFunction(() => window.norvekMetrics.firstFrame !== null);
    for (const [name, value] of Object.entries(kExample)) {
      assert.equal(await page.locator(`#noise-form [name="${name}"]`).inputValue(), value, name);
    }
    await page.locator('#screen').focus();
    await typeExample(page);
    await analysesShown(page, 6);
    assert.ok(Math.abs(figure((await readPanel(page)).table, 'jitter') - 2.74587e-12) <= 1e-17);
    assert.deepEqual(problems, [], 'console errors');
    await context.close();
  });

  test('an entry the option refuses is said; the loop\'s analysis stands', async () => {
    const { context, page } = await openPage(browser, served.origin);
    await typeExample(page);
    await analysesShown(page, 6);
    await fillNoiseForm(page, { vco: '10k:-90,1k:-80', band: '' });
    await analysesShown(page, 7);
    const refused = await readPanel(page);
    assert.equal(refused.noiseMessage,
                 'No noise: --vco 10k:-90,1k:-80: entry 2: the offset is not above the one before it');
    assert.doesNotMatch(refused.table, /jitter/);
    assert.match(refused.table, /^fc\s/m);
    assert.equal(refused.svg, null);
    await context.close();
  });
});
