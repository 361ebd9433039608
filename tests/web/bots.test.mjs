// The level bots in the browser: five levels' bot scripts play from a fresh store, headless
// in the page (frames of 1/60 s as fast as it goes), and each records its win in the store as
// it does natively. `scripts/web compare` plays all of them against the native build.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {botRun, openPage, prefsOf, query, startBrowser, waitForLine} from './browser.mjs';

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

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
