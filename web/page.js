// page.js - starts the game on the page: checks for WebGL, shows the data's
// download as a progress bar, keeps the keyboard on the canvas (and says so
// until it is there), asks for full screen inside the player's own key or
// click, gives phones and tablets buttons that press the game's keys, stops
// the game while its tab is hidden, puts the key footer in the game's
// language, and takes over with a farewell when the player quits.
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
//   frostwick.storage       false when the options cannot be kept
//   frostwick.parked        true while the game waits for its tab to be shown
//   frostwick.touch         true while the touch buttons are shown
//   frostwick.refusals      full-screen requests the browser refused
//   frostwick.statusChecks() framebuffer checks that went to WebGL
//   frostwick.phase         "loading", "running", "quit" or "failed"
// A page opened with ?clock=frames runs the game on a clock of frames.
'use strict';

(function () {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const loadingText = document.getElementById('loading-text');
  const loadingBar = document.getElementById('loading-bar');
  const message = document.getElementById('message');
  const prompt = document.getElementById('prompt');
  const note = document.getElementById('note');
  const params = new URLSearchParams(location.search);

  const hook = {
    states: [],
    phase: 'loading',
    saves: 0,
    storage: true,
    parked: false,
    touch: false,
    refusals: 0,
    holdWhen: window.frostwickHoldWhen || null,
    state() { return this.states.length ? this.states[this.states.length - 1].state : ''; },
    frame() { return hook.ready ? Module._frostwick_frame() : 0; },
    holdAt(n) { Module._frostwick_hold_at(n); },
    held() { return hook.ready ? Module._frostwick_held() : 0; },
    statusChecks() { return Module.frostwickStatusChecks || 0; },
    ready: false,
  };
  window.frostwick = hook;

  // --- the page's words, in the game's language ---------------------------------
  // The game reports "language NAME" whenever it loads a language; a name
  // without words here keeps English.
  const WORDS = {
    English: {
      walk: 'walk', place: 'place a block ahead', climb: 'climb', down: 'place one down ahead',
      pause: 'pause', restart: 'restart', full: 'full screen', prompt: 'Click or press a key to play',
      noStorage: 'This browser keeps nothing for this page: the options will not be kept after you leave.',
    },
    Indonesia: {
      walk: 'berjalan', place: 'pasang balok di depan', climb: 'memanjat',
      down: 'pasang balok serong ke bawah', pause: 'jeda', restart: 'ulangi', full: 'layar penuh',
      prompt: 'Klik atau tekan tombol untuk bermain',
      noStorage: 'Peramban ini tidak menyimpan apa pun untuk halaman ini: pengaturan tidak akan disimpan setelah kamu pergi.',
    },
  };
  let words = WORDS.English;
  let noteKey = null;
  function useLanguage(name) {
    words = WORDS[name] || WORDS.English;
    document.documentElement.lang = name === 'Indonesia' ? 'id' : 'en';
    for (const el of document.querySelectorAll('[data-text]')) {
      el.textContent = words[el.dataset.text] || WORDS.English[el.dataset.text];
    }
    if (noteKey) note.textContent = words[noteKey];
  }

  function showMessage(title, text) {
    loading.hidden = true;
    prompt.hidden = true;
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

  // SDL sizes the canvas on the window's resize event only; a change of the
  // page's own layout sends it one too.
  function relayout() { window.dispatchEvent(new Event('resize')); }

  // --- the keyboard on the canvas ----------------------------------------------
  // Keys reach the game only while the page has the focus; until the canvas
  // has it, a banner says how to give it.
  function focusGame() { canvas.focus({ preventScroll: true }); }
  function updatePrompt() {
    const focused = document.hasFocus() && document.activeElement === canvas;
    prompt.hidden = focused || hook.touch || hook.phase !== 'running';
  }
  canvas.addEventListener('mousedown', focusGame);
  window.addEventListener('focus', () => { focusGame(); updatePrompt(); });
  window.addEventListener('blur', updatePrompt);
  canvas.addEventListener('focus', updatePrompt);
  canvas.addEventListener('blur', updatePrompt);
  // A key with the page focused but not the canvas (after a click beside it)
  // gives the canvas the keyboard; SDL listens on the window, so that key
  // plays already.
  window.addEventListener('keydown', () => { if (document.activeElement !== canvas) focusGame(); });

  // --- full screen ---------------------------------------------------------------
  // A browser grants full screen only inside the player's own key or click
  // event, so F11 and Alt+Enter are handled here, in the event, and never
  // reach the game; the game learns the new mode when the page has it
  // (frostwick_screen_changed). A refused request leaves the page as it was
  // and tells the game it stays in a window.
  function screenChanged(full) { if (hook.ready) Module._frostwick_screen_changed(full ? 1 : 0); }
  function enterFullscreen() {
    let asked;
    try {
      asked = stage.requestFullscreen ? stage.requestFullscreen() : Promise.reject(new Error('no full screen'));
    } catch (e) {
      asked = Promise.reject(e);
    }
    Promise.resolve(asked).catch(() => {
      hook.refusals++;
      screenChanged(false);
    });
  }
  function leaveFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => screenChanged(true));
  }
  function toggleFullscreen() {
    if (document.fullscreenElement) leaveFullscreen();
    else enterFullscreen();
  }
  const isToggle = (e) => e.key === 'F11' || (e.key === 'Enter' && e.altKey);
  window.addEventListener('keydown', (e) => {
    if (!isToggle(e) || hook.phase !== 'running') return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (!e.repeat) toggleFullscreen();
  }, true);
  window.addEventListener('keyup', (e) => {
    if (!isToggle(e) || hook.phase !== 'running') return;
    e.preventDefault();
    e.stopImmediatePropagation();
  }, true);
  document.addEventListener('fullscreenchange', () => {
    screenChanged(!!document.fullscreenElement);
    relayout();
  });

  // --- a hidden tab --------------------------------------------------------------
  // The game treats it as a window losing the focus (play pauses) and draws
  // nothing until the tab is shown again.
  document.addEventListener('visibilitychange', () => {
    if (hook.ready) Module._frostwick_page_hidden(document.hidden ? 1 : 0);
  });

  // --- touch ---------------------------------------------------------------------
  // On a device with touch and no keyboard: buttons that press and hold the
  // game's keys as the keyboard does (the same key events, to the window
  // SDL listens on), so holding Up and tapping Space climbs. The first key of
  // a real keyboard puts the page back as on a desktop.
  const KEYS = {
    Left: ['ArrowLeft', 'ArrowLeft', 37], Right: ['ArrowRight', 'ArrowRight', 39],
    Up: ['ArrowUp', 'ArrowUp', 38], Down: ['ArrowDown', 'ArrowDown', 40], Space: [' ', 'Space', 32],
    Enter: ['Enter', 'Enter', 13], Escape: ['Escape', 'Escape', 27], R: ['r', 'KeyR', 82],
  };
  function sendKey(type, name) {
    const [key, code, keyCode] = KEYS[name];
    const e = new KeyboardEvent(type, { key, code, bubbles: true, cancelable: true });
    // SDL reads the key's legacy code, which a constructed event leaves 0.
    Object.defineProperty(e, 'keyCode', { get: () => keyCode });
    Object.defineProperty(e, 'which', { get: () => keyCode });
    window.dispatchEvent(e);
  }
  // A touch is the player's gesture the browser wants before sound may play.
  function resumeSound() {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  for (const button of document.querySelectorAll('.pad .key[data-key]')) {
    const name = button.dataset.key;
    const pointers = new Set();
    const down = (e) => {
      e.preventDefault();
      if (pointers.has(e.pointerId)) return;
      pointers.add(e.pointerId);
      try { button.setPointerCapture(e.pointerId); } catch (err) { /* a pointer gone already */ }
      if (pointers.size === 1) {
        button.classList.add('down-now');
        sendKey('keydown', name);
      }
    };
    const up = (e) => {
      if (!pointers.delete(e.pointerId)) return;
      if (pointers.size === 0) {
        button.classList.remove('down-now');
        sendKey('keyup', name);
      }
      resumeSound();
    };
    button.addEventListener('pointerdown', down);
    button.addEventListener('pointerup', up);
    button.addEventListener('pointercancel', up);
    button.addEventListener('lostpointercapture', up);
  }
  document.getElementById('full-button').addEventListener('click', (e) => {
    e.preventDefault();
    resumeSound();
    toggleFullscreen();
  });
  for (const pad of document.querySelectorAll('.pad')) {
    // No scrolling, zooming, long-press menu or emulated mouse clicks.
    pad.addEventListener('touchstart', (e) => e.preventDefault(), { passive: false });
    pad.addEventListener('contextmenu', (e) => e.preventDefault());
  }
  function setTouch(on) {
    if (hook.touch === on) return;
    hook.touch = on;
    document.body.classList.toggle('touch', on);
    for (const pad of document.querySelectorAll('.pad')) pad.hidden = !on;
    updatePrompt();
    relayout();
  }
  const touchOnly = window.matchMedia && window.matchMedia('(hover: none) and (pointer: coarse)').matches &&
    (navigator.maxTouchPoints || 0) > 0;
  setTouch(touchOnly);
  window.addEventListener('keydown', (e) => { if (e.isTrusted) setTouch(false); }, true);

  // --- the quit screen: any key (or click) starts a fresh game -------------------
  function quit() {
    hook.phase = 'quit';
    canvas.style.visibility = 'hidden';
    setTouch(false);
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
    window.addEventListener('touchend', again);
  }

  // The pixel ratio SDL sizes the canvas's drawing buffer by (see
  // library_page.js): the screen's own, capped so that the picture, as the
  // game letterboxes it into the canvas, gets at most twice its 1024 x 768
  // pixels in each direction.
  const kMaxPictureWidth = 2048;
  function pixelRatio() {
    const dpr = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    const pictureWidth = Math.min(box.width, box.height * 4 / 3);
    if (!(pictureWidth > 0)) return dpr;
    return Math.min(dpr, kMaxPictureWidth / pictureWidth);
  }

  window.Module = {
    canvas: canvas,
    frostwickPixelRatio: pixelRatio,
    frostwickFrameClock: params.get('clock') === 'frames',
    frostwickState(state, frame) {
      hook.states.push({ state: state, frame: frame });
      const lang = /^language (.+)$/.exec(state);
      if (lang) useLanguage(lang[1]);
      if (hook.holdWhen && new RegExp(hook.holdWhen).test(state)) {
        hook.holdWhen = null;
        Module._frostwick_hold_at(frame + 1);
      }
    },
    frostwickQuit: quit,
    frostwickSaved(ok) { if (ok) hook.saves++; },
    frostwickMessage(text) { showMessage('Frostwick', text); },
    frostwickSetFullscreen(full) {
      if (full && !document.fullscreenElement) enterFullscreen();
      else if (!full) leaveFullscreen();
    },
    frostwickParked(parked) { hook.parked = parked; },
    frostwickNoStorage() {
      hook.storage = false;
      noteKey = 'noStorage';
      note.textContent = words.noStorage;
      note.hidden = false;
    },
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
      updatePrompt();
      if (document.hidden) Module._frostwick_page_hidden(1);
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
