// Shared pieces of the browser tests: a static server for the build folder, headless Chromium
// as a phone, and helpers that read the game through its test hooks (mainWeb.cpp).
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const buildDir = path.resolve(process.env.KW_WEB_BUILD || path.join(repoRoot, 'build-web'));
export const screenshotDir = process.env.KW_SCREENSHOT_DIR ? path.resolve(process.env.KW_SCREENSHOT_DIR) : null;

// A phone held sideways.
export const phoneLandscape = { width: 844, height: 390 };
export const phonePortrait = { width: 390, height: 844 };

function chromiumPath() {
  if (process.env.KW_CHROMIUM) return process.env.KW_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (e) {
      // not this one
    }
  }
  throw new Error('chromium not found on PATH');
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// python3 -m http.server on a free loopback port, serving the build folder.
export async function startServer() {
  if (!existsSync(path.join(buildDir, 'index.html'))) throw new Error(`no web build in ${buildDir}: run web/build`);
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', String(port)], {
    cwd: buildDir,
    stdio: 'ignore',
  });
  const url = `http://127.0.0.1:${port}/`;
  for (let tries = 0; ; ++tries) {
    try {
      const response = await fetch(url);
      if (response.ok) break;
    } catch (e) {
      if (tries > 100 || server.exitCode !== null) {
        server.kill();
        throw new Error(`the web server did not start on port ${port}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  return { url, stop: () => server.kill() };
}

export async function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// One server and one browser for a test file, started before its tests and closed after them.
export function sharedBrowser() {
  const shared = {};
  before(async () => {
    shared.server = await startServer();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.stop();
  });
  return shared;
}

export async function newPhone(browser, viewport = phoneLandscape) {
  return browser.newContext({ viewport, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
}

// Opens the game and waits for its first picture; problems in the page's console fail the test.
export async function openGame(context, url) {
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push(message.text());
  });
  await page.goto(url);
  await waitForFirstFrame(page);
  return page;
}

export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.kwPage && window.kwPage.firstFrameMs !== null, null, { timeout: 15000 });
}

// Calls one of the game's test hooks; they answer JSON.
export async function hook(page, name, ...args) {
  const types = args.map((a) => (typeof a === 'number' ? 'number' : 'string'));
  const answer = await page.evaluate(([n, t, a]) => Module.ccall(n, 'string', t, a), [name, types, args]);
  return JSON.parse(answer);
}

export const gameState = (page) => hook(page, 'kw_web_state');

// Waits until `test(state)` holds, reading the state dump once per animation frame.
export async function waitForState(page, test, what, timeout = 20000) {
  const end = Date.now() + timeout;
  let state;
  for (;;) {
    state = await gameState(page);
    if (test(state)) return state;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(state).slice(0, 400)}`);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  }
}

// The front end's screens as the state dump reports them. PROVISIONAL: until the dump reports
// the front end's screen, the main screen is known by its selected play button.
export const onMainScreen = (s) => s.screen === 'main' || (s.screen === 'none' && s.selected === 'buttonPlayGame');
export const frontEndMissing = (s) => s.screen === 'none' && s.selected === '';

// The active character waits for input: nothing animates and no modal panel holds the clock.
export const takesInput = (s) =>
  s.gameState === 'running' && !s.rewinding && !s.levelComplete && s.animating.length === 0 &&
  s.players.length > 0 && s.players.every((p) => p.anim === 'idle') && s.timeScale !== 0;

// Waits until the sisters take input; a panel that stops the clock (the tutorial) is closed as
// a player would close it, by tapping its selected button.
export async function waitForInput(page, what) {
  const end = Date.now() + 30000;
  for (;;) {
    const state = await gameState(page);
    if (takesInput(state)) return state;
    if (state.gameState === 'running' && state.timeScale === 0 && state.selected) {
      await tapSelected(page);
      await waitForState(page, (s) => s.timeScale !== 0, 'the panel to close', 5000);
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(state).slice(0, 400)}`);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  }
}

export async function tapSelected(page) {
  const selected = await hook(page, 'kw_web_probe', '');
  assert.ok(selected, 'no control is selected');
  await tapPixel(page, selected);
  return selected;
}

// Page coordinates (CSS pixels) of a framebuffer pixel.
export async function pagePoint(page, pixel) {
  return page.evaluate(({ x, y }) => {
    const { picture } = window.kwPage;
    const rect = window.kwPage.pictureRect();
    return { x: rect.left + (x * rect.width) / picture.width, y: rect.top + (y * rect.height) / picture.height };
  }, pixel);
}

export async function tapPixel(page, pixel) {
  const point = await pagePoint(page, pixel);
  await page.touchscreen.tap(point.x, point.y);
}

// The picture the page holds: its size and how many of its pixels are not black, and in how many colours.
export async function canvasSummary(page) {
  return page.evaluate(() => {
    const canvas = window.kwPage.picture;
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const colours = new Set();
    let lit = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] || data[i + 1] || data[i + 2]) ++lit;
      colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    }
    return { width: canvas.width, height: canvas.height, litFraction: lit / (data.length / 4), colours: colours.size };
  });
}

// Whether the page holds exactly the picture the game last handed over: the same digest of
// both, taken in one go so that no new frame comes between.
export async function canvasShowsGamePicture(page) {
  return page.evaluate(() => {
    const canvas = window.kwPage.picture;
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let h = 2166136261;
    for (let i = 0; i < data.length; i += 4)
      for (let c = 0; c < 3; ++c) h = Math.imul(h ^ data[i + c], 16777619) >>> 0;
    return h === Module.ccall('kw_web_shownDigest', 'number', [], []) >>> 0;
  });
}

export async function saveScreenshot(page, name) {
  if (!screenshotDir) return;
  mkdirSync(screenshotDir, { recursive: true });
  await page.screenshot({ path: path.join(screenshotDir, name) });
}
