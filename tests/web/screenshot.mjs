// The README's picture of the page: the hop example typed in and computed,
// the analysis beside the screen, in headless Chromium at 1× device pixels
// and 1× scale.
//
//   NORVEK_SITE=build/web/site node tests/web/screenshot.mjs docs/screenshots/web.png
import { launchBrowser, openPage, serveSite, setting } from './support.mjs';

const site = setting('NORVEK_SITE');
const output = process.argv[2];
if (!output) throw new Error('usage: screenshot.mjs OUTPUT.png');

const { browser, reason } = await launchBrowser();
if (reason) throw new Error(reason);
const server = await serveSite(site);
try {
  const visit = await openPage(browser, server.origin, { width: 1220, height: 1250 });
  // fv = 900 MHz, fr = 200 kHz, Kv = 20 MHz/V, Ip = 5 mA, B = 10 kHz, fh = 25 MHz.
  const entries = ['1900', '2200', '320', '45', '510', '825000'];
  for (const entry of entries) {
    await visit.page.keyboard.type(entry);
    await visit.page.keyboard.press('Enter');
  }
  await visit.page.waitForFunction((n) => window.norvekMetrics.analyses >= n, entries.length);
  await visit.page.evaluate(() => Promise.all(
    [...document.querySelectorAll('#analysis img')].map((image) => image.decode())));
  await visit.page.screenshot({ path: output });
  await visit.context.close();
} finally {
  await browser.close();
  server.stop();
}
