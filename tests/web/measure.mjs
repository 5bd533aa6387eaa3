// The page's figures, medians: its transfer size compressed with gzip -9,
// load to first frame, key to canvas updated, key to analysis shown and the
// tab's processor time while it waits for a key.
//
//   NORVEK_SITE=build/web/site node tests/web/measure.mjs   (scripts/web.sh --measure)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { busySecondsWhileIdle, launchBrowser, median, openPage, serveSite, setting } from './support.mjs';

const site = setting('NORVEK_SITE');
const kLoads = 7;
const kNudges = 21;
const kIdleSeconds = 5;
const kIdleRuns = 3;

function transferSizes() {
  const files = ['index.html', 'norvek.css', 'norvek_host.js', 'norvek.js', 'norvek.wasm'];
  let raw = 0;
  let compressed = 0;
  for (const name of files) {
    const bytes = readFileSync(join(site, name));
    const gzipped = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    compressed += gzipped;
    console.log(`  ${name.padEnd(15)} ${String(bytes.length).padStart(8)} B, gzip -9 ${String(gzipped).padStart(7)} B`);
  }
  console.log(`  ${'all'.padEnd(15)} ${String(raw).padStart(8)} B, gzip -9 ${String(compressed).padStart(7)} B`);
}

const ms = (value) => `${value.toFixed(1)} ms`;

console.log('transfer size:');
transferSizes();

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
