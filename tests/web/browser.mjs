// What every browser test shares: the site served on 127.0.0.1, Debian's Chromium started
// headless through playwright-core (WebGL2 by SwiftShader), and the page's console kept as
// lines. The site is build-web/site (scripts/web builds it before the tests run).
import {execFileSync} from 'node:child_process';
import {inflateSync} from 'node:zlib';
import {existsSync, readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {serve} from '../../scripts/web_serve.mjs';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const SITE = process.env.FOOTBALL_SITE || join(ROOT, 'build-web', 'site');
export const BOTS = join(ROOT, 'tests', 'data', 'bots');

// Chromium as found on PATH (or named by $CHROMIUM): a test tool's own browser cannot be
// downloaded here, and users' browsers live elsewhere.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium on PATH (scripts/web-setup test installs Debian\'s)');
}

// The closed network of this machine refuses Chromium's own connections (updates, sync,
// safe browsing); it is told not to make them. As root it needs --no-sandbox (playwright
// passes it anyway); other users keep the sandbox.
const ARGS = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-quic', '--disable-default-apps'];
if (process.getuid?.() === 0) ARGS.push('--no-sandbox');

export async function startBrowser() {
  if (!existsSync(join(SITE, 'index.html'))) throw new Error(`no site in ${SITE}: run scripts/web first`);
  const {server, url} = await serve(SITE, 0);
  const browser = await chromium.launch({executablePath: chromiumPath(), headless: true, args: ARGS});
  return {
    url,
    browser,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// A page of a fresh context (its own IndexedDB and caches) at the portrait screen's size,
// with touch, its console lines collected in `page.lines`.
export async function openPage(env, query = '', {context} = {}) {
  const ctx = context || await env.browser.newContext({viewport: {width: 480, height: 800}, hasTouch: true});
  const page = await ctx.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('page error: ' + e.message + (process.env.FOOTBALL_STACKS ? '\n' + e.stack : '')));
  await page.goto(env.url + (query ? '?' + query : ''));
  return page;
}

// Waits until a console line matches `pattern` (a RegExp), and returns it.
export async function waitForLine(page, pattern, timeout = 60000) {
  const start = Date.now();
  for (;;) {
    const line = page.lines.find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() - start > timeout) {
      throw new Error(`no console line matched ${pattern} in ${timeout} ms; the last lines:\n` +
        page.lines.slice(-15).join('\n'));
    }
    await page.waitForTimeout(100);
  }
}

// The query string of a run: each option as its own parameter.
export function query(options) {
  return new URLSearchParams(options).toString();
}

// The colour of the page's pixel at (x, y) of the viewport, as [r, g, b].
export async function pixel(page, x, y) {
  const png = await page.screenshot({clip: {x, y, width: 1, height: 1}});
  return decodeOnePixelPng(png);
}

// Waits until `test([r, g, b])` holds for the pixel at (x, y); returns the last colour.
export async function waitForPixel(page, x, y, test, timeout = 60000) {
  const start = Date.now();
  let rgb;
  for (;;) {
    rgb = await pixel(page, x, y);
    if (test(rgb)) return rgb;
    if (Date.now() - start > timeout) {
      throw new Error(`the pixel at (${x}, ${y}) is still ${rgb} after ${timeout} ms; the last lines:\n` +
        page.lines.slice(-10).join('\n'));
    }
    await page.waitForTimeout(200);
  }
}

// The one pixel of a 1 x 1 PNG (as Chromium writes it: 8-bit RGB or RGBA, zlib-compressed).

function decodeOnePixelPng(png) {
  let offset = 8;
  const idat = [];
  let colorType = 6;
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('ascii', offset + 4, offset + 8);
    const data = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') colorType = data[9];
    if (type === 'IDAT') idat.push(data);
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));  // filter byte, then the pixel
  if (colorType !== 2 && colorType !== 6) throw new Error('unexpected PNG colour type ' + colorType);
  return [raw[1], raw[2], raw[3]];
}

// A finger drag from (x0, y0) to (x1, y1) over `ms` milliseconds, as touch events.
export async function touchDrag(page, [x0, y0], [x1, y1], ms = 300) {
  const cdp = await page.context().newCDPSession(page);
  const steps = Math.max(2, Math.round(ms / 16));
  const point = (x, y) => [{x, y, id: 1, radiusX: 4, radiusY: 4, force: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(x0, y0)});
  for (let i = 1; i <= steps; ++i) {
    await page.waitForTimeout(ms / steps);
    const t = i / steps;
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)});
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

// The store's dump lines ("prefs: key=value") of a finished run as an object.
export function prefsOf(page) {
  const out = {};
  for (const line of page.lines) {
    const m = /^prefs: ([^=]*)=(.*)$/.exec(line);
    if (m) out[m[1]] = m[2];
  }
  return out;
}

// Home's PLAY button (the logical 480 x 800 screen is the viewport itself).
export const PLAY = [240, 360];
// PLAY's green (#1E7B45), as the page shows it.
export const isPlayGreen = ([r, g, b]) => Math.abs(r - 0x1e) < 30 && Math.abs(g - 0x7b) < 30 && Math.abs(b - 0x45) < 30;

// The duration its script's header names (that of its native bot test), else `otherwise`
// seconds (300: the native meter bots' limit).
export function botRun(stem, otherwise = '300') {
  const script = readFileSync(join(BOTS, stem + '.txt'), 'utf8');
  const duration = (/--duration ([0-9.]+)/.exec(script) || [])[1] || otherwise;
  const scene = stem === 'practise' ? 'Practise' : 'Level ' + Number(stem.slice('level_'.length));
  return {scene, options: {scene, headless: 1, seed: 1, duration, input: script, 'dump-prefs': 1}};
}

