// The web build in Debian's headless Chromium (software GL), through the page a player opens:
// it loads and shows the lobby with no console error, a tap on PLAY starts a run, a drag steers,
// the level ends, a reload and a second browser launch keep the progress, and an autoplay run
// prints the native program's lines. Figures go to stdout.
//   HD_WEB_SITE     the built page (build/web/site)
//   HD_NATIVE       a native hordedash, for the autoplay comparison
//   HD_SCREENSHOTS  where web_lobby.png and web_run.png go (optional)
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { findPlay, inLobby, launch as launchChromium, lobbyReady, measureFrames, serveSite, status, timeFrames, waitFor } from './page.mjs';
import { decodePng } from './png.mjs';

const site = path.resolve(process.env.HD_WEB_SITE || 'build/web/site');
const native = process.env.HD_NATIVE;
const shots = process.env.HD_SCREENSHOTS;
const chromium = process.env.HD_CHROMIUM || '/usr/bin/chromium';

// What the page's services asked of this server (the remote configuration, analytics batches).
const asked = { config: 0, events: [] };
const { server, origin } = await serveSite(site, (req, res, url) => {
  if (url.pathname === '/config') {
    res.writeHead(302, { Location: '/config-moved' }).end();  // a same-host hop is followed
    return true;
  }
  if (url.pathname === '/config-moved') {
    ++asked.config;
    res.writeHead(200, { 'Content-Type': 'application/json' }).end('{"web_test_value": 42}');
    return true;
  }
  if (url.pathname === '/events' && req.method === 'POST') {
    let body = '';
    req.on('data', (c) => (body += c));
    req.on('end', () => {
      asked.events.push(body);
      res.writeHead(200).end();
    });
    return true;
  }
  return false;
});
const profiles = [];
after(() => {
  server.close();
  for (const p of profiles) fs.rmSync(p, { recursive: true, force: true });
});

function newProfile() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hd-chromium-'));
  profiles.push(dir);
  return dir;
}

const launch = (profile) => launchChromium(chromium, profile);

// A page that records its console; any error fails the test that owns it.
async function open(browser, query) {
  const page = await browser.newPage();
  const log = { lines: [], errors: [] };
  page.on('console', (m) => {
    if (m.type() === 'error') log.errors.push(m.text());
    else log.lines.push(m.text());
  });
  page.on('pageerror', (e) => log.errors.push(String(e)));
  await timeFrames(page);
  const started = Date.now();
  await page.goto(`${origin}/${query}`, { waitUntil: 'load' });
  return { page, log, started };
}

// The page's picture, kept as `name` in HD_SCREENSHOTS when named.
async function screenshot(page, name = null) {
  const png = await page.screenshot({ type: 'png' });
  if (shots && name) fs.writeFileSync(path.join(shots, name), png);
  return decodePng(png);
}

// How many distinct colours (to 4 bits a channel) and how much of the frame is near black.
function look(img) {
  const colours = new Set();
  let dark = 0;
  for (let i = 0; i < img.pixels.length; i += 4) {
    const r = img.pixels[i], g = img.pixels[i + 1], b = img.pixels[i + 2];
    colours.add(((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
    if (r + g + b < 30) ++dark;
  }
  return { colours: colours.size, darkShare: dark / (img.pixels.length / 4) };
}

const profile = newProfile();
let saved = null;

test('the page loads, shows the lobby, plays a level by tap and drag, and keeps it across a reload', { timeout: 300000 }, async () => {
  const browser = await launch(profile);
  try {
    const { page, log, started } = await open(browser, '?seed=7');
    await waitFor(page, 'the lobby behind the splash', lobbyReady, 60);
    const readySeconds = (Date.now() - started) / 1000;
    const lobby = await waitFor(page, 'the lobby', inLobby, 60);
    const shownSeconds = (Date.now() - started) / 1000;
    await new Promise((r) => setTimeout(r, 500));
    const inLobbyFrames = await measureFrames(page, 2);
    const frame = await screenshot(page, 'web_lobby.png');
    const seen = look(frame);
    assert.ok(seen.colours > 200 && seen.darkShare < 0.5, `the lobby frame looks empty: ${JSON.stringify(seen)}`);
    const play = findPlay(frame);
    assert.ok(play, 'no PLAY button in the lobby frame');
    const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    const soundBefore = await audio();
    await page.mouse.click(play.x, play.y);
    await waitFor(page, 'the run', (s) => s.CurrentGameState === 'IN_GAME', 20);
    // Browsers hold sound back until a gesture (headless Chromium may not): after the tap on
    // PLAY it plays.
    assert.ok(soundBefore === 'suspended' || soundBefore === 'running', soundBefore);
    assert.equal(await audio(), 'running');
    const inRunFrames = await measureFrames(page, 2);
    // Steer: a drag to the left and back to the right.
    await page.mouse.move(270, 700);
    await page.mouse.down();
    for (let x = 270; x >= 150; x -= 10) await page.mouse.move(x, 700);
    for (let x = 150; x <= 330; x += 10) await page.mouse.move(x, 700);
    await page.mouse.up();
    const run = look(await screenshot(page, 'web_run.png'));
    assert.ok(run.colours > 200, `the run frame looks empty: ${JSON.stringify(run)}`);
    const runStarted = Date.now();
    const end = await waitFor(page, 'the end of the level', (s) => s.CurrentGameState !== 'IN_GAME' && s.CurrentGameState !== undefined, 180);
    const runSeconds = (Date.now() - runStarted) / 1000;
    const frames = (m) => `${m.fps.toFixed(1)} frames per second, main thread ${m.medianMs.toFixed(2)} ms per frame`;
    console.log(`web: load to lobby ready ${readySeconds.toFixed(2)} s, shown (splash gone) ${shownSeconds.toFixed(2)} s; lobby ${frames(inLobbyFrames)}; ` +
                `mid-run ${frames(inRunFrames)}; level ended in state ${end.CurrentGameState} after ${runSeconds.toFixed(0)} s; sound ${soundBefore} before the first tap`);

    // The level's end is saved at once (the record moves on, a win pays); the page copies the
    // save to IndexedDB within 2 s.
    const moved = (s) => JSON.stringify(s.record) !== JSON.stringify(lobby.record) || s.coins !== lobby.coins;
    saved = await waitFor(page, 'the saved end of the level', moved, 30);
    await new Promise((r) => setTimeout(r, 3000));
    await page.reload({ waitUntil: 'load' });
    const again = await waitFor(page, 'the lobby after a reload', inLobby, 60);
    assert.deepEqual(again.record, saved.record);
    assert.equal(again.coins, saved.coins);
    assert.deepEqual(log.errors, []);
  } finally {
    await browser.close();
  }
});

test('a second browser launch on the same profile continues the save, and a touch starts a run', { timeout: 120000 }, async () => {
  assert.ok(saved, 'the first test saved nothing');
  const browser = await launch(profile);
  try {
    const { page, log } = await open(browser, '');
    const s = await waitFor(page, 'the lobby', inLobby, 60);
    assert.deepEqual(s.record, saved.record);
    assert.equal(s.coins, saved.coins);
    await new Promise((r) => setTimeout(r, 500));
    const play = findPlay(await screenshot(page));
    assert.ok(play, 'no PLAY button in the lobby frame');
    await page.touchscreen.tap(play.x, play.y);
    await waitFor(page, 'the run', (st) => st.CurrentGameState === 'IN_GAME', 20);
    assert.deepEqual(log.errors, []);
  } finally {
    await browser.close();
  }
});

test('a hidden tab pauses the run behind its panel, and a wide window keeps 9:16 at the real pixels', { timeout: 180000 }, async () => {
  const browser = await launch(newProfile());
  try {
    const { page, log } = await open(browser, '?seed=9');
    await waitFor(page, 'the lobby', inLobby, 60);
    await new Promise((r) => setTimeout(r, 500));
    const play = findPlay(await screenshot(page));
    assert.ok(play, 'no PLAY button in the lobby frame');
    await page.mouse.click(play.x, play.y);
    await waitFor(page, 'the run', (s) => s.CurrentGameState === 'IN_GAME', 20);
    await new Promise((r) => setTimeout(r, 1000));
    const setVisible = (visible) => page.evaluate((v) => {
      Object.defineProperty(document, 'visibilityState', { value: v ? 'visible' : 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, visible);
    await setVisible(false);
    await setVisible(true);
    const held = await waitFor(page, 'the run held by the pause panel', (s) => s.runHeld === true, 10);
    await new Promise((r) => setTimeout(r, 1000));
    const later = await status(page);
    assert.ok(later.frames > held.frames, 'the page still draws');
    assert.equal(later.time, held.time, 'no game time passes behind the panel');
    assert.equal(later.runHeld, true, 'back in the tab, the panel waits for the player');
    // A wide window: the stage keeps 9:16 and the canvas has a pixel for every device pixel.
    await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 2 });
    await new Promise((r) => setTimeout(r, 1000));
    const fit = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight, dpr: window.devicePixelRatio };
    });
    assert.ok(Math.abs(fit.cssW / fit.cssH - 9 / 16) < 0.01, JSON.stringify(fit));
    assert.ok(Math.abs(fit.w - fit.cssW * fit.dpr) <= 2 && Math.abs(fit.h - fit.cssH * fit.dpr) <= 2, `blurry canvas: ${JSON.stringify(fit)}`);
    await screenshot(page, 'web_pause.png');
    await page.keyboard.press('Escape');
    await waitFor(page, 'the run going on after Esc', (s) => s.runHeld === false && s.time > later.time, 10);
    assert.deepEqual(log.errors, []);
  } finally {
    await browser.close();
  }
});

test('autoplay in the page prints what the native program prints', { timeout: 300000, skip: !native && 'HD_NATIVE not set' }, async () => {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'hd-native-'));
  profiles.push(data);
  const expected = execFileSync(native, ['--headless', '--autoplay', '3', '--seed', '7', '--data', data], {
    env: { ...process.env, SDL_AUDIODRIVER: 'dummy' },
  }).toString().trim().split('\n');
  const browser = await launch(newProfile());
  try {
    const { page, log } = await open(browser, '?autoplay=3&seed=7');
    const until = Date.now() + 240000;
    while (!log.lines.some((l) => l.startsWith('autoplay finished')) && Date.now() < until) await new Promise((r) => setTimeout(r, 200));
    const lines = log.lines.filter((l) => l.startsWith('level='));
    assert.equal(expected.filter((l) => l.startsWith('level=')).length, 3, expected.join('\n'));
    assert.deepEqual(lines, expected.filter((l) => l.startsWith('level=')));
    assert.ok(log.lines.includes('autoplay finished with exit code 0'), log.lines.slice(-5).join('\n'));
    assert.deepEqual(log.errors, []);
  } finally {
    await browser.close();
  }
});

test("the page's services speak to their servers through fetch", { timeout: 120000 }, async () => {
  const browser = await launch(newProfile());
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
    page.on('pageerror', (e) => errors.push(String(e)));
    // The player's own service settings in the data folder, as on the desktop.
    const settings = JSON.stringify({
      remoteConfig: { url: `${origin}/config` },
      analytics: { endpoint: `${origin}/events`, intervalSeconds: 1 },
    });
    await page.evaluateOnNewDocument((text) => {
      window.Module = {
        hdSaveLoaded: (FS) => {
          FS.mkdirTree('/libsdl/TolvarTeam/HordeDash');
          FS.writeFile('/libsdl/TolvarTeam/HordeDash/services.json', text);
        },
      };
    }, settings);
    await page.goto(`${origin}/`, { waitUntil: 'load' });
    const s = await waitFor(page, 'a fetched configuration and a delivered batch',
      (st) => st.remoteConfig === 'success' && st.analytics && st.analytics.delivered > 0, 60);
    assert.ok(asked.config >= 1);
    assert.ok(asked.events.length >= 1);
    const batch = JSON.parse(asked.events[0]);
    assert.ok(batch.install_id && Array.isArray(batch.events) && batch.events.length > 0, asked.events[0]);
    assert.equal(s.analytics.lastError, '');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});
