// The level bots in the browser: five levels' bot scripts play from a fresh store, headless
// in the page (frames of 1/60 s as fast as it goes), and each records its win in the store as
// it does natively. `scripts/web compare` plays all of them against the native build.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {BOTS, openPage, prefsOf, query, startBrowser, waitForLine} from './browser.mjs';

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

// The duration its script's header names (that of its native bot test), else `otherwise`
// seconds (300: the native meter bots' limit).
export function botRun(stem, otherwise = '300') {
  const script = readFileSync(join(BOTS, stem + '.txt'), 'utf8');
  const duration = (/--duration ([0-9.]+)/.exec(script) || [])[1] || otherwise;
  const scene = stem === 'practise' ? 'Practise' : 'Level ' + Number(stem.slice('level_'.length));
  return {scene, options: {scene, headless: 1, seed: 1, duration, input: script, 'dump-prefs': 1}};
}

for (const stem of ['level_01', 'level_06', 'level_12', 'level_19', 'level_27']) {
  test(`the ${stem} bot wins in the browser`, async () => {
    const {options} = botRun(stem);
    const page = await openPage(env, query(options));
    await waitForLine(page, /run ended: exit code/, 240000);
    assert.ok(page.lines.includes('run ended: exit code 0'), page.lines.slice(-10).join('\n'));
    const prefs = prefsOf(page);
    // A win: the points reached are recorded, shown on the win screen, and paid 400 coins.
    assert.ok(prefs.targetcount, 'no win was recorded: ' + JSON.stringify(prefs));
    assert.equal(prefs.winText, prefs.targetcount);
    assert.equal(prefs.coin, '400');
    await page.context().close();
  });
}
