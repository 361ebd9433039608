// What every browser test shares: the site served on 127.0.0.1, Debian's Chromium started
// headless through playwright-core (WebGL2 by SwiftShader), and the page's console kept as
// lines. The site is build-web/site (scripts/web builds it before the tests run).
import {execFileSync} from 'node:child_process';
import {existsSync} from 'node:fs';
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
