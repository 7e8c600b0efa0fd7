// page.js - starts the game on the page: checks for WebGL, shows the data's
// download as a progress bar, keeps the keyboard on the canvas, and takes
// over with a farewell when the player quits.
//
// Tests and tools watch the game through window.frostwick:
//   frostwick.states        every state line the game reported, {state, frame}
//   frostwick.state()       the last one ("" before the first)
//   frostwick.frame()       frames presented so far
//   frostwick.holdAt(n)     hold the game after presenting frame n (0: run on)
//   frostwick.held()        the frame it is held at, or 0
//   frostwick.holdWhen      a pattern: the first state line matching it holds
//                           the game after the frame it was reported in
//                           (window.frostwickHoldWhen sets it before start)
//   frostwick.saves         preference writes that reached IndexedDB
//   frostwick.phase         "loading", "running", "quit" or "failed"
// A page opened with ?clock=frames runs the game on a clock of frames.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const loadingText = document.getElementById('loading-text');
  const loadingBar = document.getElementById('loading-bar');
  const message = document.getElementById('message');
  const params = new URLSearchParams(location.search);

  const hook = {
    states: [],
    phase: 'loading',
    saves: 0,
    holdWhen: window.frostwickHoldWhen || null,
    state() { return this.states.length ? this.states[this.states.length - 1].state : ''; },
    frame() { return hook.ready ? Module._frostwick_frame() : 0; },
    holdAt(n) { Module._frostwick_hold_at(n); },
    held() { return hook.ready ? Module._frostwick_held() : 0; },
    ready: false,
  };
  window.frostwick = hook;

  function showMessage(title, text) {
    loading.hidden = true;
    document.getElementById('message-title').textContent = title;
    document.getElementById('message-text').textContent = text;
    message.hidden = false;
  }

  function webglAvailable() {
    try {
      const c = document.createElement('canvas');
      return !!(c.getContext('webgl') || c.getContext('experimental-webgl'));
    } catch (e) {
      return false;
    }
  }

  if (!webglAvailable()) {
    hook.phase = 'failed';
    showMessage('Frostwick needs WebGL',
      'This browser gives the page no WebGL, so the game cannot draw. ' +
      'Turn on hardware acceleration in the browser settings, or try another browser.');
    return;
  }

  function focusGame() { canvas.focus({ preventScroll: true }); }
  canvas.addEventListener('mousedown', focusGame);
  window.addEventListener('focus', focusGame);

  // The quit screen: any key (or click) starts a fresh game.
  function quit() {
    hook.phase = 'quit';
    canvas.style.visibility = 'hidden';
    showMessage('Thanks for playing Frostwick!', 'Press a key to play again.');
    const again = (e) => {
      if (e.type === 'keydown' && (e.key === 'F11' || e.repeat)) return;
      e.preventDefault();
      location.reload();
    };
    // The key that chose Quit went down before this ran, and a held key's
    // repeats are skipped, so only a fresh press plays again.
    window.addEventListener('keydown', again);
    window.addEventListener('mousedown', again);
  }

  window.Module = {
    canvas: canvas,
    frostwickFrameClock: params.get('clock') === 'frames',
    frostwickState(state, frame) {
      hook.states.push({ state: state, frame: frame });
      if (hook.holdWhen && new RegExp(hook.holdWhen).test(state)) {
        hook.holdWhen = null;
        Module._frostwick_hold_at(frame + 1);
      }
    },
    frostwickQuit: quit,
    frostwickSaved(ok) { if (ok) hook.saves++; },
    frostwickMessage(text) { showMessage('Frostwick', text); },
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
    // Emscripten reports the data download as "Downloading data... (done/total)".
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) {
        const pct = Math.min(100, Math.round(100 * Number(m[1]) / Number(m[2])));
        loadingBar.style.width = pct + '%';
        loadingText.textContent = 'Loading the game data\u2026 ' + pct + '%';
      } else if (text) {
        loadingText.textContent = text.replace(/\.\.\.$/, '\u2026');
      }
    },
    onRuntimeInitialized() {
      hook.ready = true;
      hook.phase = 'running';
      loadingBar.style.width = '100%';
      loading.hidden = true;
      focusGame();
    },
    onAbort(what) {
      hook.phase = 'failed';
      showMessage('Frostwick stopped', 'The game ran into an error: ' + what);
    },
  };

  const script = document.createElement('script');
  script.src = 'frostwick.js';
  script.onerror = () => {
    hook.phase = 'failed';
    showMessage('Frostwick could not be loaded', 'frostwick.js is missing from this page\u2019s folder.');
  };
  document.body.appendChild(script);
})();
