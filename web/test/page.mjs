// What the browser test and the page benchmark share: the built page served from a local
// server, Debian's headless Chromium on software GL, the game's status, the PLAY button's place,
// and the page's own frame timing.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// Serves `site`; `route(req, res, url)` may answer first (true when it did).
export async function serveSite(site, route = () => false) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (route(req, res, url)) return;
    const file = path.join(site, path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ''));
    const target = url.pathname === '/' ? path.join(site, 'index.html') : file;
    if (!target.startsWith(site + path.sep) || !fs.existsSync(target)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(target)] || 'application/octet-stream' });
    fs.createReadStream(target).pipe(res);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

export async function launch(chromium, profile) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=540,960',
           '--no-first-run', '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
    defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1 },
  });
}

export const status = (page) =>
  page.evaluate(() => (typeof Module !== 'undefined' && Module.calledRun ? JSON.parse(UTF8ToString(Module._hd_status())) : {}));

export async function waitFor(page, what, ok, seconds) {
  const until = Date.now() + seconds * 1000;
  let last = {};
  while (Date.now() < until) {
    last = await status(page);
    if (ok(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${what} not reached in ${seconds} s; last status ${JSON.stringify(last)}`);
}

// The lobby is ready (its level built) behind the splash, which is timed; shown once that is gone.
export const lobbyReady = (s) => s.state === 'LOBBY' && s.levelLoading === false && s.rendered === true;
export const inLobby = (s) => lobbyReady(s) && s.splash === false;

// The centre of the PLAY button: the big green area in the lower part of the lobby frame.
export function findPlay(img) {
  let sx = 0, sy = 0, n = 0;
  for (let y = Math.floor(img.height * 0.6); y < img.height; ++y)
    for (let x = 0; x < img.width; ++x) {
      const i = (y * img.width + x) * 4;
      const r = img.pixels[i], g = img.pixels[i + 1], b = img.pixels[i + 2];
      if (g > 160 && r < 130 && b < 110) sx += x, sy += y, ++n;
    }
  return n > 2000 ? { x: sx / n, y: sy / n } : null;
}

// Before the page loads: every animation-frame callback (the game's frame) is timed on the main
// thread, so that what the frame costs there (the game and its GL calls, including any that wait
// for the GPU process) can be read apart from the frame rate.
export async function timeFrames(page) {
  await page.evaluateOnNewDocument(() => {
    const raf = window.requestAnimationFrame.bind(window);
    window.hdFrameMs = [];
    window.requestAnimationFrame = (cb) =>
      raf((t) => {
        const start = performance.now();
        try {
          cb(t);
        } finally {
          window.hdFrameMs.push(performance.now() - start);
        }
      });
  });
}

// Over `seconds`: frames per second (from the game's own frame count) and the main thread's
// milliseconds per frame (median and mean of the timed callbacks).
export async function measureFrames(page, seconds) {
  await page.evaluate(() => (window.hdFrameMs.length = 0));
  const f0 = (await status(page)).frames, t0 = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const f1 = (await status(page)).frames, t1 = Date.now();
  const ms = (await page.evaluate(() => window.hdFrameMs.slice())).sort((a, b) => a - b);
  const mean = ms.reduce((a, b) => a + b, 0) / Math.max(ms.length, 1);
  return { fps: (f1 - f0) / ((t1 - t0) / 1000), medianMs: ms.length ? ms[ms.length >> 1] : 0, meanMs: mean, frames: ms.length };
}
