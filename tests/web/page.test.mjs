// The page itself: it draws Home, says so when WebGL2 is missing, refuses a second tab and
// addresses that ask for what the runner's options do not mean, and carries the game's
// title, icon and web app manifest.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {PLAY, isPlayGreen, openPage, pixel, query, startBrowser, waitForLine, waitForPixel} from './browser.mjs';

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });


test('the page loads and draws Home', async () => {
  const page = await openPage(env);
  await waitForPixel(page, ...PLAY, isPlayGreen);
  // The title's white letters and the dark blue sky above the ball; the loading box is gone.
  const [r, g, b] = await pixel(page, 240, 20);
  assert.ok(b > r && b > g && r < 60, `the top of Home is dark blue, not ${[r, g, b]}`);
  assert.equal(await page.isVisible('#loading'), false);
  assert.equal(await page.title(), 'Football');
  await page.close();
});

test('the title, the icons and the manifest are served', async () => {
  const page = await openPage(env);
  const found = await page.evaluate(async () => {
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const icons = await Promise.all(manifest.icons.map(async (i) => {
      const r = await fetch(i.src);
      const bitmap = await createImageBitmap(await r.blob());
      return `${i.sizes}:${bitmap.width}x${bitmap.height}`;
    }));
    return {name: manifest.name, display: manifest.display, orientation: manifest.orientation, icons,
      tabIcon: (await fetch(document.querySelector('link[rel=icon]').href)).ok};
  });
  assert.equal(found.name, 'Football');
  assert.equal(found.orientation, 'portrait');
  assert.deepEqual([...new Set(found.icons)].sort(), ['192x192:192x192', '512x512:512x512']);
  assert.ok(found.tabIcon);
  await page.close();
});

test('without WebGL2 the page says so and does not start the game', async () => {
  const context = await env.browser.newContext({viewport: {width: 480, height: 800}});
  await context.addInitScript(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
    };
  });
  const page = await openPage(env, '', {context});
  await page.waitForSelector('#message:not([hidden])');
  assert.match(await page.textContent('#message'), /needs WebGL 2/);
  assert.equal(await page.evaluate(() => window.football.started), false);
  await context.close();
});

test('a second tab of the same browser is refused while the first is open', async () => {
  const context = await env.browser.newContext({viewport: {width: 480, height: 800}});
  const first = await openPage(env, '', {context});
  await waitForPixel(first, ...PLAY, isPlayGreen);
  const second = await openPage(env, '', {context});
  await second.waitForSelector('#message:not([hidden])');
  assert.match(await second.textContent('#message'), /already open in another tab/);
  assert.equal(await second.evaluate(() => window.football.started), false);
  // Once the first tab is closed, a new one plays.
  await first.close();
  const third = await openPage(env, '', {context});
  await waitForPixel(third, ...PLAY, isPlayGreen);
  await context.close();
});

test('an option the runner does not have, or a file outside the site, is refused', async () => {
  const unknown = await openPage(env, query({'data-dir': '/elsewhere'}));
  await unknown.waitForSelector('#message:not([hidden])');
  assert.match(await unknown.textContent('#message'), /unknown option 'data-dir'/);
  assert.equal(await unknown.evaluate(() => window.football.started), false);
  await unknown.close();
  // A path that leaves the site is not fetched: it is taken as script text, which the runner
  // refuses as a malformed line (exit code 2).
  const context = await env.browser.newContext();
  const asked = [];
  context.on('request', (r) => asked.push(r.url()));
  const outside = await openPage(env, query({headless: 1, input: '../../etc/passwd.txt'}), {context});
  await waitForLine(outside, /run ended: exit code 2/);
  assert.ok(outside.lines.some((l) => /input\.txt:1: .*'\.\.\/\.\.\/etc\/passwd\.txt'/.test(l)), outside.lines.join('\n'));
  assert.deepEqual(asked.filter((u) => /passwd/.test(new URL(u).pathname)), []);
  await context.close();
});

test('the runner\'s options arrive as URL parameters', async () => {
  const page = await openPage(env, query({scene: 'Nowhere', headless: 1}));
  await waitForLine(page, /run ended: exit code 2/);
  assert.ok(page.lines.some((l) => /unknown scene 'Nowhere'/.test(l)), page.lines.join('\n'));
  await page.close();
});

test('on a wide screen the canvas keeps the portrait aspect, centred between black bars', async () => {
  const context = await env.browser.newContext({viewport: {width: 1280, height: 720}, deviceScaleFactor: 2});
  const page = await openPage(env, '', {context});
  // PLAY, at the same place of the logical screen, scaled to 720 px of height.
  const scale = 720 / 800;
  await waitForPixel(page, Math.round((1280 - 480 * scale) / 2 + PLAY[0] * scale), Math.round(PLAY[1] * scale), isPlayGreen);
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return {left: r.left, width: r.width, height: r.height, pixels: [c.width, c.height]};
  });
  assert.deepEqual([box.width, box.height, box.left], [432, 720, 424]);
  assert.deepEqual(box.pixels, [864, 1440], 'the drawing buffer is at the device\'s pixel ratio');
  assert.deepEqual(await pixel(page, 100, 360), [0, 0, 0], 'the bars are black');
  await context.close();
});
