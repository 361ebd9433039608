// SHARE in the browser: the page cannot start a second process of the game, so the run makes
// the GIF itself, from the best goal's kept way, and hands it to the page as a download. Level
// 6's bot wins in the page's window (real frames, drawn by WebGL2), SHARE is pressed on the win
// window, and the download is a GIF that Python's standard library alone decodes
// (tests/scripts/gif_check.py): 30 frames of 240 x 400, each changing from the one before.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {BOTS, openPage, query, startBrowser, waitForLine} from './browser.mjs';

const CHECK = join(dirname(fileURLToPath(import.meta.url)), '..', 'scripts', 'gif_check.py');

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

test('SHARE on the win window downloads the best goal as a GIF', async () => {
  const input = readFileSync(join(BOTS, 'level_06.txt'), 'utf8') + '44 button Win Share\n';
  const context = await env.browser.newContext({viewport: {width: 480, height: 800}, hasTouch: true, acceptDownloads: true});
  const downloaded = new Promise((resolve) => context.on('page', (p) => p.on('download', resolve)));
  const page = await openPage(env, query({scene: 'Level 6', seed: 1, duration: 46, input}), {context});
  const download = await Promise.race([downloaded, waitForLine(page, /run ended: exit code/, 300000)]);
  assert.equal(typeof download, 'object', 'the run ended without a download:\n' + page.lines.slice(-10).join('\n'));
  const name = download.suggestedFilename();
  assert.match(name, /^football-goal-\d{8}-\d{6}\.gif$/);
  await waitForLine(page, /share: the goal is downloaded as /);
  const file = await download.path();
  const bytes = readFileSync(file);
  assert.equal(bytes.subarray(0, 6).toString('latin1'), 'GIF89a');
  assert.ok(bytes.length <= 2 * 1024 * 1024, `${bytes.length} bytes`);
  const report = execFileSync('python3', [CHECK, file, '30', '240', '400'], {encoding: 'utf8'});
  assert.match(report, /30 frames of 240x400/);
  await context.close();
});
