// pre.js - runs inside the generated frostwick.js before the game starts.
// The player's preferences live in IndexedDB: the folder /prefs is mounted
// from it and read back before main() runs, so the game finds last session's
// settings on its first read.
//
// Without IndexedDB (switched off, or a private window that has none), or
// when opening it fails, /prefs is a folder in this page's memory: the game
// plays with the defaults, saves there for as long as the page stays open,
// and the page says that the options will not be kept
// (Module.frostwickNoStorage).
//
// Two tabs of the game share the one stored file. A tab writes back only the
// fields its own game changed since it last read or wrote the file, and
// takes every other field from what is stored now, so options saved from
// two tabs do not undo each other's changes.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const kFolder = '/prefs';
  const kFile = '/prefs/prefs.dat';
  // The preferences file's fields [offset, size] and the bytes the game
  // writes for its defaults (which stand for the file where there was none
  // to read), asked of the game the first time a save needs them.
  let layout = null;
  function prefsLayout() {
    if (!layout) {
      const fields = [];
      for (let i = 0, f; (f = Module._frostwick_prefs_field(i)) >= 0; i++) {
        fields.push([f >> 8, f & 255]);
      }
      const defaults = [];
      for (let i = 0, b; (b = Module._frostwick_prefs_default_byte(i)) >= 0; i++) defaults.push(b);
      layout = { fields: fields, defaults: defaults };
    }
    return layout;
  }
  let stored = true;
  let base = null;  // the file as this tab last read or wrote it

  function readOurs() {
    try { return FS.readFile(kFile); } catch (e) { return null; }
  }

  function noStorage(why) {
    stored = false;
    console.warn('The options will not be kept: ' + why);
    if (Module.frostwickNoStorage) Module.frostwickNoStorage(String(why));
  }

  FS.mkdir(kFolder);
  let idb = null;
  try { idb = window.indexedDB || null; } catch (e) { idb = null; }
  if (!idb) {
    noStorage('this browser gives the page no IndexedDB');
  } else {
    FS.mount(IDBFS, {}, kFolder);
    addRunDependency('frostwick-prefs');
    FS.syncfs(true, function (err) {
      if (err) {
        // Nothing of it can be trusted: an empty folder in memory instead.
        try { FS.unmount(kFolder); } catch (e) { /* not mounted after all */ }
        noStorage('IndexedDB could not be opened (' + (err.message || err) + ')');
      }
      base = readOurs();
      removeRunDependency('frostwick-prefs');
    });
  }

  // The stored file as another tab may have left it, or null.
  function readStored(done) {
    let req;
    try {
      req = idb.open(kFolder, IDBFS.DB_VERSION);
    } catch (e) {
      done(null);
      return;
    }
    // The store exists once the first read has opened it; never make one here.
    req.onupgradeneeded = function () { req.transaction.abort(); };
    req.onerror = function () { done(null); };
    req.onsuccess = function () {
      const db = req.result;
      try {
        const get = db.transaction([IDBFS.DB_STORE_NAME], 'readonly')
          .objectStore(IDBFS.DB_STORE_NAME).get(kFile);
        get.onsuccess = function () {
          db.close();
          const v = get.result;
          done(v && v.contents ? new Uint8Array(v.contents) : null);
        };
        get.onerror = function () { db.close(); done(null); };
      } catch (e) {
        db.close();
        done(null);
      }
    };
  }

  function sameField(a, b, f) {
    for (let i = f[0]; i < f[0] + f[1]; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  // A field the game changed since `from` comes from `ours`, every other one
  // from `theirs`. Files that are not of the game's size are taken as ours.
  function merge(ours, from, theirs) {
    const { fields, defaults } = prefsLayout();
    const size = defaults.length;
    if (!theirs || size === 0 || ours.length !== size || theirs.length !== size) return ours;
    const was = from && from.length === size ? from : defaults;
    const out = new Uint8Array(theirs);
    for (const f of fields) {
      if (!sameField(ours, was, f)) for (let i = f[0]; i < f[0] + f[1]; i++) out[i] = ours[i];
    }
    return out;
  }

  function saved(ok) {
    if (Module.frostwickSaved) Module.frostwickSaved(ok);
  }

  // Saves run one after another, each on the file as the game last wrote it.
  let queue = Promise.resolve();
  Module.frostwickPersist = function () {
    queue = queue.then(() => new Promise((finish) => {
      const ours = readOurs();
      if (!stored || !ours) {
        base = ours;
        saved(false);
        finish();
        return;
      }
      readStored(function (theirs) {
        const merged = merge(ours, base, theirs);
        base = ours;
        try {
          if (merged !== ours) FS.writeFile(kFile, merged);
        } catch (e) { /* the game's own bytes are stored then */ }
        FS.syncfs(false, function (err) {
          if (err) console.warn('Preferences could not be written to IndexedDB:', err);
          saved(!err);
          finish();
        });
      });
    }));
  };
});
