// The page's figures, medians: its files raw and as the build precompressed
// them, the bytes a first visit transfers as served (scripts/serve_site.py),
// load to first frame, key to canvas updated, tap to canvas updated (on a
// touch screen, the key pad), key to analysis shown and the tab's processor
// time while it waits for a key.
//
//   NORVEK_SITE=build/web/site node tests/web/measure.mjs   (scripts/web.sh --measure)
import { existsSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { busySecondsWhileIdle, launchBrowser, median, openPage, serveSite, setting } from './support.mjs';

const site = setting('NORVEK_SITE');
const kLoads = 7;
const kNudges = 21;
const kIdleSeconds = 5;
const kIdleRuns = 3;

function fileSizes() {
  const files = ['index.html', 'norvek.css', 'norvek_host.js', 'norvek.js', 'norvek.wasm',
                 'manifest.webmanifest', 'norvek_sw.js'];
  const total = { raw: 0, gz: 0, br: 0 };
  const size = (path) => (existsSync(path) ? statSync(path).size : NaN);
  const row = (name, sizes) => console.log(`  ${name.padEnd(20)} ${String(sizes.raw).padStart(8)} B, ` +
    `gzip ${String(sizes.gz).padStart(7)} B, brotli ${String(sizes.br).padStart(7)} B`);
  for (const name of files) {
    const path = join(site, name);
    const sizes = { raw: size(path), gz: size(path + '.gz'), br: size(path + '.br') };
    for (const key of Object.keys(total)) total[key] += sizes[key];
    row(name, sizes);
  }
  row('all', total);
}

// What the first visit's page loads transfer, headers aside: the body
// bytes of the navigation and of each file, as the browser's resource
// timing gives them.
async function servedBytes(page) {
  return page.evaluate(() => [...performance.getEntriesByType('navigation'),
                              ...performance.getEntriesByType('resource')]
    .map((entry) => ({ name: new URL(entry.name).pathname, encoded: entry.encodedBodySize,
                       decoded: entry.decodedBodySize })));
}

const ms = (value) => `${value.toFixed(1)} ms`;

console.log('the site\'s files:');
fileSizes();

const { browser, reason } = await launchBrowser();
if (reason) {
  console.log(`SKIP: the browser figures: ${reason}`);
  process.exit(0);
}
const server = await serveSite(site);
try {
  const firstFrames = [];
  for (let i = 0; i < kLoads; ++i) {
    const visit = await openPage(browser, server.origin);
    firstFrames.push(await visit.page.evaluate(() => window.norvekMetrics.firstFrame));
    await visit.context.close();
  }
  console.log(`load to first frame: median ${ms(median(firstFrames))} over ${kLoads} loads ` +
              `(from navigation start)`);

  const first = await openPage(browser, server.origin);
  const loads = await servedBytes(first.page);
  await first.context.close();
  const served = loads.reduce((sum, entry) => sum + entry.encoded, 0);
  const decoded = loads.reduce((sum, entry) => sum + entry.decoded, 0);
  console.log(`a first visit transfers ${served} B as served (${decoded} B unpacked): ` +
              loads.map((entry) => `${entry.name} ${entry.encoded}`).join(', '));

  const visit = await openPage(browser, server.origin);
  const { page } = visit;
  const frames = () => page.evaluate(() => window.norvekMetrics.frames);
  // Each nudge of the phase margin computes and redraws the page.
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.norvekMetrics.frames >= 2);
  await page.evaluate(() => { window.norvekMetrics.keyToFrame.length = 0; });
  const analyses = () => page.evaluate(() => window.norvekMetrics.analyses);
  await page.waitForFunction(() => window.norvekMetrics.analyses >= 1);
  await page.evaluate(() => { window.norvekMetrics.keyToAnalysis.length = 0; });
  for (let i = 0; i < kNudges; ++i) {
    const [framesBefore, analysesBefore] = [await frames(), await analyses()];
    await page.keyboard.press(i % 2 === 0 ? 'ArrowLeft' : 'ArrowRight');
    await page.waitForFunction(([f, a]) => window.norvekMetrics.frames > f &&
                                           window.norvekMetrics.analyses > a,
                               [framesBefore, analysesBefore]);
  }
  const keyToFrame = await page.evaluate(() => window.norvekMetrics.keyToFrame);
  console.log(`key to canvas updated: median ${ms(median(keyToFrame))}, worst ` +
              `${ms(Math.max(...keyToFrame))} over ${keyToFrame.length} nudges`);
  const keyToAnalysis = await page.evaluate(() => window.norvekMetrics.keyToAnalysis);
  console.log(`key to analysis shown: median ${ms(median(keyToAnalysis))}, worst ` +
              `${ms(Math.max(...keyToAnalysis))} over ${keyToAnalysis.length} nudges`);

  // The same nudges tapped on the key pad of a touch screen.
  const touch = await openPage(browser, server.origin, { width: 390, height: 844 },
                               { hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
  const tap = (key) => touch.page.locator(`#keypad button[data-key="${key}"]`).tap();
  await tap(' ');
  await touch.page.waitForFunction(() => window.norvekMetrics.analyses >= 1);
  await touch.page.evaluate(() => { window.norvekMetrics.tapToFrame.length = 0; });
  for (let i = 0; i < kNudges; ++i) {
    const before = await touch.page.evaluate(() => window.norvekMetrics.analyses);
    await tap(i % 2 === 0 ? 'ArrowLeft' : 'ArrowRight');
    await touch.page.waitForFunction((a) => window.norvekMetrics.analyses > a, before);
  }
  const tapToFrame = await touch.page.evaluate(() => window.norvekMetrics.tapToFrame);
  console.log(`tap to canvas updated: median ${ms(median(tapToFrame))}, worst ` +
              `${ms(Math.max(...tapToFrame))} over ${tapToFrame.length} nudges on the key pad`);
  await touch.context.close();

  const busy = [];
  for (let i = 0; i < kIdleRuns; ++i) busy.push(await busySecondsWhileIdle(page, kIdleSeconds));
  const busyMs = median(busy) * 1000;
  console.log(`idle: the main thread busy ${ms(busyMs)} in ${kIdleSeconds} s of waiting ` +
              `(${(busyMs / (kIdleSeconds * 10)).toFixed(2)} %), median of ${kIdleRuns}`);
  await visit.context.close();
} finally {
  await browser.close();
  server.stop();
}
