// What the browser tests and the measurements share: the page served from
// 127.0.0.1 on a free port, Debian's Chromium driven by playwright-core, the
// native program's headless runs as the reference, and the canvas read back.
import { execFileSync, spawn } from 'node:child_process';
import {
  accessSync, constants, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { PNG } from 'pngjs';
import { chromium } from 'playwright-core';

export const kPageWidth = 640;
export const kPageHeight = 480;

// The settings the tests are run with (scripts/web.sh sets them).
export function setting(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (scripts/web.sh --test sets it)`);
  return value;
}

// Chromium from NORVEK_CHROMIUM, else the first on PATH; null when none.
export function findChromium() {
  if (process.env.NORVEK_CHROMIUM) return process.env.NORVEK_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  return null;
}

// Without these Chromium reaches out to its own services at every start.
const kChromiumFlags = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// The browser, or the reason it cannot start: the one case in which the
// tests skip.
export async function launchBrowser() {
  const executablePath = findChromium();
  if (executablePath === null) return { reason: 'no chromium on PATH (nor NORVEK_CHROMIUM)' };
  try {
    const browser = await chromium.launch({ executablePath, headless: true, args: kChromiumFlags });
    return { browser };
  } catch (error) {
    return { reason: `${executablePath} did not start: ${String(error.message).split('\n')[0]}` };
  }
}

// The site's server (scripts/serve_site.py: the precompressed files where
// the browser accepts them) on the site folder, on a port the system picks.
const kServer = fileURLToPath(new URL('../../scripts/serve_site.py', import.meta.url));
export async function serveSite(site) {
  const server = spawn('python3', ['-u', kServer, '--port', '0', site],
                       { stdio: ['ignore', 'pipe', 'pipe'] });
  const origin = await new Promise((resolve, reject) => {
    let output = '';
    const timer = setTimeout(() => reject(new Error(`the server did not start: ${output}`)), 10000);
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const port = /port (\d+)/.exec(output);
      if (port) {
        clearTimeout(timer);
        resolve(`http://127.0.0.1:${port[1]}`);
      }
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code}): ${output}`)));
  });
  server.stderr.resume();  // its request log
  return { origin, stop: () => server.kill() };
}

// The set-up of a describe block of browser tests: the site served before
// its tests, and after them the browser closed, the server stopped and each
// reference run made by `reference` (as `headlessRun`) removed.
export function servedSite(browser, site, norvek) {
  let server;
  const references = [];
  before(async () => {
    server = await serveSite(site);
  });
  after(async () => {
    await browser?.close();
    server?.stop();
    for (const run of references) run.remove();
  });
  return {
    get origin() {
      return server.origin;
    },
    reference(...args) {
      const run = headlessRun(norvek, ...args);
      references.push(run);
      return run;
    },
  };
}

// A page of its own (fresh storage), with every console error, page error
// and request recorded. The default window shows the canvas at 2× with the
// analysis beside it; `options` are more of the context's (a phone's touch
// and device pixels).
export async function openPage(browser, origin, viewport = { width: 1880, height: 1100 },
                               options = {}) {
  const context = await browser.newContext({ viewport, acceptDownloads: true, ...options });
  const page = await context.newPage();
  const problems = [];
  const requests = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('request', (request) => requests.push(request.url()));
  await page.goto(origin + '/');
  await page.waitForFunction(() => window.norvekMetrics && window.norvekMetrics.firstFrame !== null);
  return { context, page, problems, requests };
}

// The native program's headless run of `script`: the screenshot of each
// {Snap} as ref-N.png in the returned folder, and the parameter file it left.
// `parameterFile`, when given, is the file the run starts with.
export function headlessRun(norvek, script, parameterFile = null) {
  const dir = mkdtempSync(join(tmpdir(), 'norvek-web-ref-'));
  if (parameterFile !== null) execFileSync('cp', [parameterFile, join(dir, 'norvek1.dat')]);
  execFileSync(norvek, ['--display=headless', '--keys', script, '--screenshot', 'ref.png'],
               { cwd: dir, stdio: ['ignore', 'ignore', 'pipe'] });
  return {
    dir,
    snap: (n) => join(dir, `ref-${n}.png`),
    snapCount: () => readdirSync(dir).filter((name) => /^ref-\d+\.png$/.test(name)).length,
    file: join(dir, 'norvek1.dat'),
    remove: () => rmSync(dir, { recursive: true, force: true }),
  };
}

// A PNG file, or its bytes, as RGBA pixels.
export function readPng(pathOrBytes) {
  return PNG.sync.read(typeof pathOrBytes === 'string' ? readFileSync(pathOrBytes) : pathOrBytes);
}

// The canvas's own 640×480 pixels, RGBA.
export async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(binary);
  });
  return Buffer.from(base64, 'base64');
}

// How many of the pixels differ between two RGBA pictures of one size.
export function pixelsDiffering(a, b) {
  if (a.length !== b.length) return Infinity;
  let differing = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2] || a[i + 3] !== b[i + 3]) {
      differing += 1;
    }
  }
  return differing;
}

// Waits until the canvas equals the PNG at `referencePath`; throws, with the
// count of differing pixels, when it does not within the time.
export async function awaitCanvas(page, referencePath, what, timeoutMs = 10000) {
  const expected = readPng(referencePath).data;
  const deadline = Date.now() + timeoutMs;
  let differing;
  for (;;) {
    differing = pixelsDiffering(await canvasPixels(page), expected);
    if (differing === 0) return;
    if (Date.now() > deadline) {
      throw new Error(`the canvas did not show "${what}": ${differing} pixels differ from ` +
                      referencePath);
    }
    await page.waitForTimeout(50);
  }
}

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// The seconds of the page's main thread busy with tasks over `seconds` of
// waiting, from Chromium's performance metrics.
export async function busySecondsWhileIdle(page, seconds) {
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  const taskSeconds = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    return metrics.find((metric) => metric.name === 'TaskDuration').value;
  };
  const before = await taskSeconds();
  await page.waitForTimeout(seconds * 1000);
  const busy = (await taskSeconds()) - before;
  await session.detach();
  return busy;
}
