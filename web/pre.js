// pre.js - runs inside the generated frostwick.js before the game starts.
// The player's preferences live in IndexedDB: the folder /prefs is mounted
// from it and read back before main() runs, so the game finds last session's
// settings on its first read.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/prefs');
  FS.mount(IDBFS, {}, '/prefs');
  addRunDependency('frostwick-prefs');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Preferences could not be read from IndexedDB:', err);
    removeRunDependency('frostwick-prefs');
  });
});
