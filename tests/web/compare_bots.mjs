// `scripts/web compare`: every level bot played in the browser build (headless in the page)
// and by the native build (build/football), from a fresh store with seed 1, for the duration
// of its native bot test (its script's header, else 300 s), each checked for its win; the logs
// (stdout, line by line), the dumped stores and the traces of every moving body in every
// frame (bit for bit, docs/runner.md) are compared. Prints one line per bot and the
// first differing log line; exits 1 on a run that fails or does not win, or on any
// difference (docs/web.md says which the maths libraries make). Results go to
// build-web/compare/<bot>-{web,native}.{log,prefs}.
import {execFileSync} from 'node:child_process';
import {mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {BOTS, botRun, query, startBrowser, waitForLine} from './browser.mjs';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const OUT = join(ROOT, 'build-web', 'compare');
const NATIVE = process.env.FOOTBALL_NATIVE || join(ROOT, 'build', 'football');

function native(stem, {scene, options}) {
  const data = join(OUT, stem + '-native-data');
  rmSync(data, {recursive: true, force: true});
  const prefs = join(OUT, stem + '-native.prefs');
  const bodies = join(OUT, stem + '-native.bodies');
  const log = execFileSync(NATIVE, ['--headless', '--scene', scene, '--input', join(BOTS, stem + '.txt'), '--seed', '1',
    '--duration', options.duration, '--data-dir', data, '--dump-prefs', prefs, '--trace-bodies', bodies],
  {encoding: 'utf8', env: {...process.env, FOOTBALL_SCENES_DIR: join(ROOT, 'scenes')}, stdio: ['ignore', 'pipe', 'ignore']});
  return {log, prefs: readFileSync(prefs, 'utf8'), bodies: readFileSync(bodies, 'utf8')};
}

async function web(env, {options}) {
  const context = await env.browser.newContext();
  const page = await context.newPage();
  const log = [];
  page.lines = [];
  page.on('console', (m) => {
    page.lines.push(m.text());
    if (m.type() === 'log') log.push(m.text());
  });
  await page.goto(env.url + '?' + query({...options, 'trace-bodies': 1}));
  await waitForLine(page, /^run ended: exit code/, 600000);
  const bodies = await page.evaluate(() => window.football.runFile('bodies.txt'));
  await context.close();
  const ended = log.pop();
  const prefs = log.filter((l) => l.startsWith('prefs: ')).map((l) => l.slice(7) + '\n').join('');
  const lines = log.filter((l) => !l.startsWith('prefs: '));
  return {ended, log: lines.map((l) => l + '\n').join(''), prefs, bodies};
}

rmSync(OUT, {recursive: true, force: true});
mkdirSync(OUT, {recursive: true});
const env = await startBrowser();
let same = 0, differ = 0, failed = 0;
const stems = readdirSync(BOTS).filter((f) => /^(level_\d+|practise)\.txt$/.test(f)).map((f) => f.slice(0, -4)).sort();
for (const stem of stems) {
  const run = botRun(stem);
  const [n, w] = [native(stem, run), await web(env, run)];
  for (const [side, r] of [['native', n], ['web', w]]) {
    writeFileSync(join(OUT, `${stem}-${side}.log`), r.log);
    writeFileSync(join(OUT, `${stem}-${side}.prefs`), r.prefs);
    writeFileSync(join(OUT, `${stem}-${side}.bodies`), r.bodies || '');
  }
  // The store's win: the points reached, shown on the win screen.
  const won = (prefs) => {
    const kv = Object.fromEntries(prefs.split('\n').filter(Boolean).map((l) => [l.slice(0, l.indexOf('=')), l.slice(l.indexOf('=') + 1)]));
    return !!kv.targetcount && kv.winText === kv.targetcount;
  };
  if (w.ended !== 'run ended: exit code 0' || !n.prefs || !won(w.prefs) || !won(n.prefs)) {
    failed += 1;
    console.log(`  ${run.scene}: a run failed or did not win (browser: ${w.ended}, win ${won(w.prefs)}; native win ${won(n.prefs)})`);
  } else if (n.log === w.log && n.prefs === w.prefs && n.bodies === w.bodies) {
    same += 1;
    console.log(`  ${run.scene}: the same log, store and body trace`);
  } else {
    differ += 1;
    const part = (x, y) => {
      const [xs, ys] = [x.split('\n'), (y || '').split('\n')];
      return xs.findIndex((line, k) => line !== ys[k]);
    };
    const a = n.log.split('\n'), b = w.log.split('\n');
    const i = part(n.log, w.log);
    const j = part(n.bodies, w.bodies);
    const frame = j < 0 ? 'none' : (n.bodies.split('\n')[j] || '').split(' ')[0];
    console.log(`  ${run.scene}: ${n.prefs === w.prefs ? 'the same store' : 'another store'}; ` +
      (i < 0 ? 'the same log' : `the logs part at line ${i + 1}: native '${a[i]}', browser '${b[i]}'`) +
      `; the bodies part at frame ${frame}`);
  }
}
await env.close();
console.log(`web compare: ${stems.length - failed} of ${stems.length} bots win in both; ${same} the same log, store and ` +
  `body trace, ${differ} with a difference, ${failed} failed or without a win`);
process.exit(differ + failed === 0 ? 0 : 1);
