// The page around the game's WebAssembly build (docs/web.md): checks WebGL2, makes sure only
// one tab plays, mounts the store's folder over IndexedDB, turns the page's URL parameters
// into the runner's options, shows the download's progress, starts the game's sound on the
// first touch, stands the game still while the page is hidden, turns the browser's back
// button into the game's back key, and registers the service worker for offline starts.
'use strict';

(function () {
  const STORE = '/store';         // the store's folder (IndexedDB), the runner's --data-dir
  const RUN = '/run';             // files of this run only (input script, ad settings)
  const SITE_FILE = /^[A-Za-z0-9_-]+(\/[A-Za-z0-9_-][A-Za-z0-9_.-]*)*\.txt$/;  // e.g. bots/level_06.txt

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const loadingText = document.getElementById('loading-text');
  const progress = document.getElementById('progress');
  const progressFill = document.getElementById('progress-fill');
  const messageBox = document.getElementById('message');

  // What the tests and the curious can read: the run's state, as the page sees it.
  const state = window.football = {
    started: false,        // the game's main() has been called
    startedAt: null,       // ... at this time (ms since the navigation began)
    firstFrameAt: null,    // the game's first frame ended at this time (ms since the navigation)
    exitCode: null,        // set when the run ends
    commits: 0,            // store commits asked to be copied into IndexedDB
    flushed: 0,            // ... of which are in IndexedDB
    flushError: null,
    message: null,
  };

  function showMessage(text) {
    state.message = text;
    loading.hidden = true;
    messageBox.textContent = text;
    messageBox.hidden = false;
  }

  function setProgress(fraction, text) {
    const percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    progressFill.style.width = percent + '%';
    progress.setAttribute('aria-valuenow', String(percent));
    if (text) loadingText.textContent = text;
  }

  // --- the runner's options from the URL ----------------------------------------------------
  // Only these names are taken, each for what its option means; the values go to the runner
  // as separate arguments, which checks them as it checks a command line. `input` and `ads`
  // name a file of this site (a relative .txt path) or carry the file's text itself.
  const VALUE_OPTIONS = ['scene', 'seed', 'duration', 'network', 'lang'];
  const FLAG_OPTIONS = ['headless', 'show-fps', 'startup-times', 'dump-prefs', 'trace-bodies'];
  const FILE_OPTIONS = ['input', 'ads'];

  async function fileOption(value) {
    if (!SITE_FILE.test(value)) return value;  // the text itself
    const url = new URL(value, document.baseURI);
    const response = await fetch(url, {credentials: 'same-origin'});
    if (!response.ok) throw new Error('the file ' + value + ' of the site could not be read (' + response.status + ')');
    return response.text();
  }

  async function runnerArguments(params) {
    const args = [];
    for (const name of params.keys()) {
      if (!VALUE_OPTIONS.includes(name) && !FLAG_OPTIONS.includes(name) && !FILE_OPTIONS.includes(name)) {
        throw new Error("unknown option '" + name + "' in the page's address");
      }
    }
    for (const name of VALUE_OPTIONS) {
      if (params.has(name)) args.push('--' + name, params.get(name));
    }
    for (const name of FLAG_OPTIONS) {
      if (!params.has(name) || params.get(name) === '0' || params.get(name) === 'false') continue;
      // The store's dump goes to a file of this run, printed on the console when the run ends.
      // The body trace likewise goes to a file of this run, read with football.runFile().
      if (name === 'dump-prefs') args.push('--dump-prefs', RUN + '/prefs.txt');
      else if (name === 'trace-bodies') args.push('--trace-bodies', RUN + '/bodies.txt');
      else args.push('--' + name);
    }
    const files = {};
    for (const name of FILE_OPTIONS) {
      if (!params.has(name)) continue;
      files[name] = await fileOption(params.get(name));
      args.push('--' + name, RUN + '/' + name + '.txt');
    }
    args.push('--data-dir', STORE);
    return {args, files};
  }

  // --- the store: IndexedDB under the store's folder ----------------------------------------
  // Each commit asks for a copy of the folder into IndexedDB; one copy runs at a time, and a
  // commit during a copy asks for one more after it, so the last commit is always copied.
  let flushing = false;
  let flushAgain = false;
  const flushWaiters = [];

  function flushStore() {
    state.commits += 1;
    if (flushing) {
      flushAgain = true;
      return;
    }
    startFlush();
  }

  function startFlush() {
    flushing = true;
    flushAgain = false;
    const upTo = state.commits;
    Module.FS.syncfs(false, (error) => {
      flushing = false;
      if (error) {
        state.flushError = String(error);
        console.warn('store: the copy into IndexedDB failed: ' + error);
      } else {
        state.flushed = upTo;
      }
      if (flushAgain) startFlush();
      else while (flushWaiters.length) flushWaiters.shift()();
    });
  }

  const frameTimes = [];
  const frameIntervals = [];
  let lastFrameEnd = 0;
  state.frameTimes = () => frameTimes.slice();
  state.frameIntervals = () => frameIntervals.slice();

  // The text of a file the run wrote (bodies.txt, prefs.txt), or null.
  state.runFile = (name) => {
    try {
      return Module.FS.readFile(RUN + '/' + name.replace(/[^A-Za-z0-9_.-]/g, ''), {encoding: 'utf8'});
    } catch (e) {
      return null;
    }
  };

  // Resolves once every commit made so far is in IndexedDB.
  state.whenFlushed = () => new Promise((resolve) => {
    if (!flushing && state.flushed === state.commits) resolve();
    else flushWaiters.push(resolve);
  });

  function mountStore() {
    Module.FS.mkdir(STORE);
    Module.FS.mount(Module.FS.filesystems.IDBFS, {}, STORE);
    Module.addRunDependency('store');
    Module.FS.syncfs(true, (error) => {
      if (error) console.warn('store: IndexedDB could not be read: ' + error);
      Module.removeRunDependency('store');
    });
  }

  // --- one tab at a time --------------------------------------------------------------------
  // A second tab on the same game would write the same store over the first one's: it is
  // refused. The lock is the browser's, held as long as the first tab is open.
  function holdTheOnlyTab() {
    if (!navigator.locks) return Promise.resolve(true);  // an old browser: one store, no guard
    return new Promise((resolve) => {
      navigator.locks.request('football-store', {ifAvailable: true}, (lock) => {
        resolve(lock !== null);
        if (lock) return new Promise(() => {});  // kept until the page closes
        return undefined;
      });
    });
  }

  // --- sound, hidden pages, the back button --------------------------------------------------
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  let soundStarted = false;
  function startSound() {
    const context = audioContext();
    if (!context) return;
    soundStarted = true;
    if (context.state === 'suspended' && !document.hidden) context.resume();
  }
  for (const type of ['pointerdown', 'touchstart', 'keydown']) {
    window.addEventListener(type, startSound, {capture: true, passive: true});
  }
  document.addEventListener('visibilitychange', () => {
    const context = audioContext();
    if (document.hidden) {
      // The game's frames wait for the browser's, which a hidden page does not get.
      Module.footballHiddenCount = (Module.footballHiddenCount || 0) + 1;
      if (context && context.state === 'running') context.suspend();
    } else if (context && soundStarted && context.state === 'suspended') {
      context.resume();
    }
  });

  // The back button of a phone's browser walks back the page's history: one entry of our own
  // is kept on top, and going back to it is the game's back key (Escape).
  function sendEscape() {
    for (const type of ['keydown', 'keyup']) {
      const event = new KeyboardEvent(type, {key: 'Escape', code: 'Escape', bubbles: true});
      Object.defineProperty(event, 'keyCode', {get: () => 27});
      Object.defineProperty(event, 'which', {get: () => 27});
      window.dispatchEvent(event);
    }
  }
  function trapBackButton() {
    history.pushState({football: true}, '');
    window.addEventListener('popstate', () => {
      history.pushState({football: true}, '');
      sendEscape();
    });
  }

  // --- starting ------------------------------------------------------------------------------
  function webgl2Available() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('offline start unavailable: ' + e));
  }

  const Module = window.Module = {
    canvas,
    noInitialRun: true,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      // "Downloading data... (123/456)" while football.data comes in.
      const m = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (m) setProgress(0.1 + 0.8 * (Number(m[1]) / Math.max(1, Number(m[2]))), 'Loading…');
    },
    flushStore,
    // The time of each of the last frames (the game's work between two animation frames), ms.
    onFrameTime: (ms) => {
      const now = performance.now();
      if (state.firstFrameAt === null) state.firstFrameAt = now;
      else frameIntervals.push(now - lastFrameEnd);  // from one frame's end to the next's
      lastFrameEnd = now;
      frameTimes.push(ms);
      if (frameTimes.length > 3600) frameTimes.shift();
      if (frameIntervals.length > 3600) frameIntervals.shift();
    },
    onRunEnded: (code) => {
      try {
        const dump = Module.FS.readFile(RUN + '/prefs.txt', {encoding: 'utf8'});
        for (const line of dump.split('\n')) if (line) console.log('prefs: ' + line);
      } catch (e) {
        // no dump asked for
      }
      console.log('run ended: exit code ' + code);
      state.exitCode = code;
      if (code !== 0) showMessage('The game stopped (exit code ' + code + '). The console says why.');
    },
    onAbort: (what) => showMessage('The game stopped: ' + what),
    preRun: [],
    onRuntimeInitialized: null,
  };

  async function start() {
    if (!webgl2Available()) {
      showMessage('This game needs WebGL 2, which this browser does not offer (or has turned off). ' +
        'A current Chrome, Firefox, Edge or Safari runs it.');
      return;
    }
    if (!(await holdTheOnlyTab())) {
      showMessage('The game is already open in another tab or window of this browser. ' +
        'Play it there, or close that one and reload this page.');
      return;
    }
    let options;
    try {
      options = await runnerArguments(new URLSearchParams(location.search));
    } catch (e) {
      showMessage('This address cannot start the game: ' + e.message);
      return;
    }
    registerServiceWorker();
    trapBackButton();
    setProgress(0.05, 'Loading…');
    Module.preRun.push(() => {
      mountStore();
      Module.FS.mkdir(RUN);
      for (const [name, text] of Object.entries(options.files)) Module.FS.writeFile(RUN + '/' + name + '.txt', text);
    });
    Module.onRuntimeInitialized = () => {
      setProgress(1, 'Starting…');
      // The first frame is drawn by the time the next animation frame comes.
      requestAnimationFrame(() => { loading.hidden = true; });
      state.started = true;
      state.startedAt = performance.now();
      Module.callMain(options.args);
    };
    const script = document.createElement('script');
    script.src = 'football.js';
    script.onerror = () => showMessage('The game could not be downloaded. Check the connection and reload.');
    document.body.appendChild(script);
  }

  start();
})();
