// The page's frame in headless Chromium (software GL, as in the browser test): frames per second
// and the main thread's milliseconds per frame, in the lobby and in a run; one GOAL line each.
//   HD_WEB_SITE     the built page (build/web/site)
//   HD_BENCH_SECONDS  how long each place is measured (default 5)
// Run: node web/test/page.bench.mjs (from the repository, after `make web`).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { decodePng } from './png.mjs';
import { findPlay, inLobby, launch, measureFrames, serveSite, status, timeFrames, waitFor } from './page.mjs';

const site = path.resolve(process.env.HD_WEB_SITE || 'build/web/site');
const chromium = process.env.HD_CHROMIUM || '/usr/bin/chromium';
const seconds = Number(process.env.HD_BENCH_SECONDS || 5);

function goal(name, figure, atMost, target, unit) {
  const met = atMost ? figure <= target : figure >= target;
  console.log(`GOAL ${name}: ${met ? 'met' : 'missed'} (${figure.toFixed(2)} ${unit}, goal ${atMost ? '<=' : '>='} ${target} ${unit})`);
}

const { server, origin } = await serveSite(site);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hd-bench-'));
const browser = await launch(chromium, profile);
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await timeFrames(page);
  await page.goto(`${origin}/?seed=7`, { waitUntil: 'load' });
  await waitFor(page, 'the lobby', inLobby, 90);
  await new Promise((r) => setTimeout(r, 1000));
  const lobby = await measureFrames(page, seconds);
  const lobbyCalls = (await status(page)).drawCalls;
  const play = findPlay(decodePng(await page.screenshot({ type: 'png' })));
  if (!play) throw new Error('no PLAY button in the lobby frame');
  await page.mouse.click(play.x, play.y);
  await waitFor(page, 'the run', (s) => s.CurrentGameState === 'IN_GAME', 20);
  await new Promise((r) => setTimeout(r, 500));
  const run = await measureFrames(page, seconds);
  const runCalls = (await status(page)).drawCalls;
  for (const [name, m, calls] of [['lobby', lobby, lobbyCalls], ['run', run, runCalls]])
    console.log(`page ${name}: ${m.fps.toFixed(1)} frames per second, main thread ${m.medianMs.toFixed(2)} ms per frame (median; mean ` +
                `${m.meanMs.toFixed(2)}) over ${m.frames} frames, ${calls} draw calls`);
  goal('page main-thread time per frame in the lobby (median)', lobby.medianMs, true, 3, 'ms');
  goal('page main-thread time per frame in a run (median)', run.medianMs, true, 3, 'ms');
  goal('page lobby frames per second', lobby.fps, false, 55, 'fps');
  if (errors.length) console.log(`page errors: ${errors.join('; ')}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
