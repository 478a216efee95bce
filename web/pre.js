// The page's side of the game: command line from the address, the save in IndexedDB, the
// loading bar, and the canvas. Runs before the game's own code.
(function () {
  const q = new URLSearchParams(location.search);
  const args = ['--assets', '/assets'];
  const number = (name) => { const v = q.get(name); return v !== null && /^[0-9]{1,19}$/.test(v) ? v : null; };
  if (number('seed')) args.push('--seed', number('seed'));
  if (number('autoplay')) args.push('--headless', '--autoplay', number('autoplay'));
  if (q.has('offline')) args.push('--offline');
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');

  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  Module.setStatus = (text) => {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m && fill) fill.style.width = (100 * Number(m[1]) / Math.max(Number(m[2]), 1)) + '%';
    if (status && text) status.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading…';
  };
  Module.hdShown = () => {
    const loading = document.getElementById('loading');
    if (loading) loading.classList.add('done');
  };

  // The save: the data folder lives under /libsdl (SDL's preference path), kept in IndexedDB.
  let syncing = false, again = false, timer = 0;
  const sync = () => {
    timer = 0;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn('Horde Dash: the save could not be stored: ' + err);
      if (again) { again = false; sync(); }
    });
  };
  Module.hdStorageChanged = () => { if (!timer) timer = setTimeout(sync, 2000); };
  const now = () => { if (timer) clearTimeout(timer); sync(); };
  document.addEventListener('visibilitychange', () => {
    const visible = document.visibilityState !== 'hidden';
    if (!visible) now();
    // A hidden tab pauses the run; back, the pause panel waits for the player.
    if (Module.calledRun && Module._hd_visibility) Module._hd_visibility(visible ? 1 : 0);
  });
  window.addEventListener('pagehide', now);

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir('/libsdl');
    FS.mount(IDBFS, {}, '/libsdl');
    addRunDependency('hd-save');
    FS.syncfs(true, (err) => {
      if (err) console.warn('Horde Dash: no saved game could be read: ' + err);
      // For an embedding page or a test: the save is there, the game not yet started.
      if (Module.hdSaveLoaded) Module.hdSaveLoaded(FS);
      removeRunDependency('hd-save');
    });
  });
  Module.onRuntimeInitialized = () => { if (status) status.textContent = 'Starting…'; };
})();
