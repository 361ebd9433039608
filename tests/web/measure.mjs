// The browser build's figures for docs/web.md (not a test): the site's download size with
// gzip, the time from navigation to the first drawn Home (a fresh browser profile, then a
// second visit served by the service worker), and the frame times of "Level 6" in play.
//
//   node tests/web/measure.mjs      (after scripts/web; takes about a minute)
import {readdirSync, readFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {PLAY, SITE, botRun, isPlayGreen, openPage, pixel, query, startBrowser} from './browser.mjs';

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];

let raw = 0, gz = 0;
for (const f of readdirSync(SITE)) {
  const body = readFileSync(join(SITE, f));
  raw += body.length;
  gz += gzipSync(body, {level: 9}).length;
  console.log(`  ${f}: ${(body.length / 1e6).toFixed(2)} MB, gzip ${(gzipSync(body, {level: 9}).length / 1e6).toFixed(2)} MB`);
}
console.log(`site: ${(raw / 1e6).toFixed(2)} MB, with gzip ${(gz / 1e6).toFixed(2)} MB`);

const env = await startBrowser();
// Navigation to the first screenshot with Home's PLAY button drawn (polled every few ms).
async function timeToHome(context) {
  const page = await context.newPage();
  const start = Date.now();
  await page.goto(env.url);
  while (!isPlayGreen(await pixel(page, ...PLAY))) {
    // a screenshot takes a few ms: that is the resolution of the figure
  }
  const ms = Date.now() - start;
  const marks = await page.evaluate(() => [window.football.startedAt, window.football.firstFrameAt]);
  await page.close();
  return [ms, ...marks.map(Math.round)];
}
const cold = [], warm = [];
for (let i = 0; i < 5; ++i) {
  const context = await env.browser.newContext({viewport: {width: 480, height: 800}});
  cold.push(await timeToHome(context));
  // Let the service worker finish its cache, then come back.
  const page = await context.newPage();
  await page.goto(env.url + '?duration=1');
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (;;) {
      const names = await caches.keys();
      if (names.length && (await (await caches.open(names[0])).keys()).length >= 10) return;
      await new Promise((r) => setTimeout(r, 100));
    }
  });
  await page.close();
  warm.push(await timeToHome(context));
  await context.close();
}
for (const [name, runs] of [['a fresh profile', cold], ['a second visit (service worker)', warm]]) {
  const col = (i) => runs.map((r) => r[i]);
  console.log(`${name}: the game's main() at median ${median(col(1))} ms, its first frame at ${median(col(2))} ms, ` +
    `Home drawn at ${median(col(0))} ms (${col(0).join(', ')})`);
}

// Level 6 played by its bot in a window-like run (real time, the browser's frames).
const {options} = botRun('level_06');
const page = await openPage(env, query({scene: options.scene, seed: 1, input: options.input, duration: 25}));
await page.waitForFunction(() => window.football.exitCode !== null, null, {timeout: 120000});
const times = (await page.evaluate(() => window.football.frameTimes())).slice(300);  // from 5 s on
const intervals = (await page.evaluate(() => window.football.frameIntervals())).slice(300);
console.log(`Level 6: ${times.length} frames from 5 s to 25 s; the game's work per frame median ` +
  `${median(times).toFixed(2)} ms, 95th percentile ${percentile(times, 0.95).toFixed(2)} ms, ` +
  `longest ${Math.max(...times).toFixed(2)} ms; ${(times.length / 20).toFixed(1)} frames per second; from frame to ` +
  `frame median ${median(intervals).toFixed(2)} ms, 95th percentile ${percentile(intervals, 0.95).toFixed(2)} ms`);
await env.close();
