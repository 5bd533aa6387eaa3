// The README's picture of the page: the worked example computed, in
// headless Chromium at 1× device pixels and 2× scale.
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
  const visit = await openPage(browser, server.origin, { width: 1320, height: 1060 });
  await visit.page.keyboard.press('Space');
  await visit.page.waitForFunction(() => window.norvekMetrics.frames >= 2);
  await visit.page.screenshot({ path: output });
  await visit.context.close();
} finally {
  await browser.close();
  server.stop();
}
