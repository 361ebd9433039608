// Playing in the browser: a tap on PLAY reaches the level list, a finger's drag kicks the
// ball, coins won are still there after a reload, and the page starts again offline.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {BOTS, PLAY, isPlayGreen, openPage, prefsOf, query, startBrowser, touchDrag, waitForLine, waitForPixel} from './browser.mjs';

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

const isOrange = ([r, g, b]) => r > 200 && g > 110 && g < 190 && b < 110;

test('a tap on PLAY reaches the modes, and MODE 1 the level list', async () => {
  const page = await openPage(env, query({duration: 30, 'dump-prefs': 1}));
  await waitForPixel(page, ...PLAY, isPlayGreen);
  await page.touchscreen.tap(...PLAY);
  // The mode screen: MODE 2's orange badge where Home has none.
  await waitForPixel(page, 68, 445, isOrange, 15000);
  await page.touchscreen.tap(392, 255);  // MODE 1's arrow
  // The level list: level 1's tile, the only one open, bright blue.
  await waitForPixel(page, 45, 190, ([r, g, b]) => b > 200 && r < 110 && g > 100, 15000);
  await page.screenshot({path: join(process.env.FOOTBALL_WEB_OUT || '/tmp', 'web-level-list.png')});
  await waitForLine(page, /run ended: exit code 0/, 60000);
  // PLAY's scene change was saved: the scene it loaded, Mode (2).
  assert.equal(prefsOf(page).ModeNo, '2');
  await page.close();
});

test('the mouse clicks PLAY; Escape and the browser\'s back button are the game\'s back key', async () => {
  const context = await env.browser.newContext({viewport: {width: 480, height: 800}});
  const page = await openPage(env, '', {context});
  await waitForPixel(page, ...PLAY, isPlayGreen);
  await page.mouse.click(...PLAY);
  await waitForPixel(page, 68, 445, isOrange, 15000);
  // Back from the modes to Home with the Escape key...
  await page.keyboard.press('Escape');
  await waitForPixel(page, ...PLAY, isPlayGreen, 15000);
  // ... and with the browser's back button.
  await page.mouse.click(...PLAY);
  await waitForPixel(page, 68, 445, isOrange, 15000);
  await page.goBack();
  await waitForPixel(page, ...PLAY, isPlayGreen, 15000);
  assert.equal(new URL(page.url()).origin + '/', env.url, 'the page itself is still open');
  await context.close();
});

test('the sound stops while the page is hidden and comes back when it is shown', async () => {
  const page = await openPage(env);
  await waitForPixel(page, ...PLAY, isPlayGreen);
  await page.touchscreen.tap(20, 780);  // a touch starts the sound where the browser waits for one
  const audio = () => page.evaluate(() => window.Module.SDL2.audioContext.state);
  await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running');
  // Headless Chromium never hides a page of its own: the page is told so as a browser tells it.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'suspended');
  assert.equal(await page.evaluate(() => window.Module.footballHiddenCount), 1);
  await setHidden(false);
  await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running');
  assert.equal(await audio(), 'running');
  await page.close();
});

test('a touch drag from the ball towards the goal kicks it in Level 1', async () => {
  const page = await openPage(env, query({scene: 'Level 1'}));
  // The ball lies at the bottom centre; the count-down ends about 5 s of game time in, later
  // on a slow machine: a drag is tried every 3 s until one is taken. The kick's launch is
  // logged with the target it flies to.
  let line;
  for (let tries = 0; !line && tries < 15; ++tries) {
    await page.waitForTimeout(3000);
    await touchDrag(page, [240, 582], [295, 378], 300);
    line = await waitForLine(page, /^J \(/, 3000).catch(() => null);
  }
  assert.ok(line, 'no kick was launched; the last lines:\n' + page.lines.slice(-10).join('\n'));
  assert.match(line, /^J \(-?\d+\.\d+, -?\d+\.\d+, -?\d+\.\d+\)$/);
  await page.close();
});

test('coins won survive a reload of the page', async () => {
  const context = await env.browser.newContext({viewport: {width: 480, height: 800}});
  const bot = readFileSync(join(BOTS, 'level_01.txt'), 'utf8');
  const page = await openPage(env, query({scene: 'Level 1', headless: 1, seed: 1, duration: 120, input: bot, 'dump-prefs': 1}), {context});
  await waitForLine(page, /run ended: exit code 0/, 120000);
  const won = prefsOf(page);
  assert.equal(won.coin, '400', 'the Level 1 bot wins its 400 coins');
  await page.evaluate(() => window.football.whenFlushed());
  const flushed = await page.evaluate(() => [window.football.commits, window.football.flushed, window.football.flushError]);
  assert.ok(flushed[0] > 0 && flushed[0] === flushed[1] && flushed[2] === null, `commits and copies: ${flushed}`);
  await page.close();
  // A new page of the same browser profile reads them back from IndexedDB.
  const again = await openPage(env, query({headless: 1, duration: 0.5, 'dump-prefs': 1}), {context});
  await waitForLine(again, /run ended: exit code 0/, 60000);
  const read = prefsOf(again);
  assert.equal(read.coin, '400');
  assert.equal(read.targetcount, won.targetcount);
  await context.close();
});

test('the page starts again offline after its first visit', async () => {
  const context = await env.browser.newContext({viewport: {width: 480, height: 800}, hasTouch: true});
  const page = await openPage(env, '', {context});
  await waitForPixel(page, ...PLAY, isPlayGreen);
  // The service worker has put every file of the site into its cache.
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (;;) {
      const names = await caches.keys();
      if (names.length && (await (await caches.open(names[0])).keys()).length >= 10) return;
      await new Promise((r) => setTimeout(r, 100));
    }
  });
  await page.close();
  await context.setOffline(true);
  const offline = await openPage(env, '', {context});
  await waitForPixel(offline, ...PLAY, isPlayGreen);
  const failed = [];
  offline.on('requestfailed', (r) => failed.push(r.url()));
  assert.deepEqual(failed, []);
  await context.close();
});
