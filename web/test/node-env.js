// Test programs under Node: the process's environment reaches getenv (HORDEDASH_ASSETS,
// SDL_VIDEODRIVER, the soak sizes), as it does for the native programs.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => { Object.assign(ENV, process.env); });
