// Share of a core the web page takes while a level stands still, in headless Chromium.
//   node bench/webIdleCpu.mjs [BUILD...]     (default: build-web; needs web/node_modules, see web/test)
//   node bench/webIdleCpu.mjs --floor        what pages doing next to nothing cost, the same way
// For each web build folder: opens "?level=30" as a phone held sideways, waits for the first
// picture and 8 s more (the level's entrance, then the 5 s after which a still level stops
// looking for new game pads), then counts the user + system time of every Chromium process over
// SECONDS (default 10), divided by the wall time: the median of RUNS runs (default 3), with the
// share of the browser's own process, the page's (renderer), the compositor's (gpu-process) and
// the sound service's (utility) in that run. Sound stays off, as before a player's first tap,
// unless SOUND=1: then a key that plays nothing (Z) starts it. QUERY adds to the page's query
// ("&set=chapter=0&set=gfx_style=0" for the 8-bit look).
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';

const seconds = Number(process.env.SECONDS || 10);
const runs = Number(process.env.RUNS || 3);
const builds = process.argv.slice(2).length ? process.argv.slice(2) : ['build-web'];
const ticksPerSecond = 100;  // USER_HZ on Linux

function stat(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
    return { ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) };
  } catch (e) {
    return null;  // gone meanwhile
  }
}

function read(pid, file) {
  try {
    return readFileSync(`/proc/${pid}/${file}`, 'utf8');
  } catch (e) {
    return '';
  }
}

// CPU seconds of the browsers this script started (the Chromium children of this process) and
// all their descendants, alive now, by Chromium's process type ('browser' for the main one).
function browserSeconds() {
  const all = new Map();
  for (const name of readdirSync('/proc'))
    if (/^\d+$/.test(name)) {
      const s = stat(name);
      if (s) all.set(Number(name), s);
    }
  const isBrowser = (pid) => all.get(pid)?.ppid === process.pid && read(pid, 'comm').startsWith('chrom');
  const byType = { total: 0 };
  for (const [pid, s] of all) {
    for (let p = pid; p > 1; p = all.get(p)?.ppid ?? 0)
      if (isBrowser(p)) {
        const type = read(pid, 'cmdline').match(/--type=([a-z-]+)/)?.[1] ?? 'browser';
        byType[type] = (byType[type] ?? 0) + s.ticks / ticksPerSecond;
        byType.total += s.ticks / ticksPerSecond;
        break;
      }
  }
  return byType;
}

// Shares of a core between two readings of browserSeconds, over `wall` seconds.
function shares(before, after, wall) {
  const out = {};
  for (const type of Object.keys(after)) out[type] = (after[type] - (before[type] ?? 0)) / wall;
  return out;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Reference pages on the same phone: what the browser itself costs for a page that wakes, or
// shows a change, so many times a second.
const changeCanvas = (options, every) => `<canvas id=c width=288 height=144 style="width:864px;height:432px"></canvas><script>
  const c = document.getElementById('c').getContext('2d', ${options}); const box = new ImageData(16, 16); let n = 0;
  (function tick() { ++n; box.data[0] = n & 255; box.data[3] = 255; c.putImageData(box, n % 200, 20); setTimeout(tick, ${every}); })();
  </script>`;
const floorPages = [
  ['empty page', ''],
  ['display frames, nothing drawn', '<script>(function f() { requestAnimationFrame(f); })();</script>'],
  ['16 ms timer, nothing drawn', '<script>(function f() { setTimeout(f, 16); })();</script>'],
  ['50 ms timer, nothing drawn', '<script>(function f() { setTimeout(f, 50); })();</script>'],
  ['listening for game pads', "<script>addEventListener('gamepadconnected', () => {});</script>"],
  ['sound through an AudioWorklet that plays nothing', `<script>addEventListener('keydown', async () => {
    const sound = new AudioContext({ sampleRate: 48000 });
    const code = "registerProcessor('quiet', class extends AudioWorkletProcessor { process() { return true; } });";
    await sound.audioWorklet.addModule(URL.createObjectURL(new Blob([code], { type: 'text/javascript' })));
    new AudioWorkletNode(sound, 'quiet', { numberOfInputs: 0, outputChannelCount: [1] }).connect(sound.destination);
  }, { once: true });</script>`],
  ['canvas changed 15 times a second', changeCanvas('{ alpha: false }', 66)],
  ['the same, desynchronized canvas', changeCanvas('{ alpha: false, desynchronized: true }', 66)],
];

async function floorRun(harness, browser, html) {
  const context = await harness.newPhone(browser);
  const page = await context.newPage();
  await page.setContent(`<!doctype html><body style="margin:0;background:#000">${html}</body>`);
  await page.keyboard.press('KeyZ');  // what a page may start only on input (sound)
  await sleep(2000);
  const cpu0 = browserSeconds();
  const t0 = performance.now();
  await sleep(seconds * 1000);
  const share = shares(cpu0, browserSeconds(), (performance.now() - t0) / 1000).total;
  await context.close();
  return share;
}

async function measureFloor() {
  const harness = await import('../web/tests/harness.mjs');
  console.log(`| reference page | cores, median of ${runs} | runs |`);
  console.log('|---|---|---|');
  for (const [name, html] of floorPages) {
    const values = [];
    for (let i = 0; i < runs; ++i) {
      const browser = await harness.launchBrowser();
      try {
        values.push(await floorRun(harness, browser, html));
      } finally {
        await browser.close();
      }
    }
    console.log(`| ${name} | ${median(values).toFixed(3)} | ${values.map((v) => v.toFixed(3)).join(', ')} |`);
  }
}

async function oneRun(build) {
  process.env.KW_WEB_BUILD = path.resolve(build);
  // The harness reads KW_WEB_BUILD when loaded: a fresh copy for each build folder.
  const harness = await import(`../web/tests/harness.mjs?build=${encodeURIComponent(build)}`);
  const server = await harness.startServer();
  const browser = await harness.launchBrowser();
  try {
    const context = await harness.newPhone(browser);
    const page = await harness.openGame(context, `${server.url}?level=30${process.env.QUERY || ''}`);
    if (process.env.SOUND === '1') await page.keyboard.press('KeyZ');
    await sleep(8000);
    const cpu0 = browserSeconds();
    const t0 = performance.now();
    await sleep(seconds * 1000);
    return shares(cpu0, browserSeconds(), (performance.now() - t0) / 1000);
  } finally {
    await browser.close();
    server.stop();
  }
}

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

if (builds[0] === '--floor') {
  await measureFloor();
  process.exit(0);
}
console.log(`| web build | page, idle level 30 (cores, median of ${runs}) | runs | browser, renderer, gpu-process, utility (sound) in the median run |`);
console.log('|---|---|---|---|');
const results = new Map(builds.map((build) => [build, []]));
// The builds take turns, so that a change in the machine's load falls on all of them alike.
for (let i = 0; i < runs; ++i)
  for (const build of builds) results.get(build).push(await oneRun(build));
for (const [build, values] of results) {
  const totals = values.map((v) => v.total);
  const middle = values.find((v) => v.total === median(totals));
  const parts = ['browser', 'renderer', 'gpu-process', 'utility'].map((type) => (middle[type] ?? 0).toFixed(3)).join(', ');
  console.log(`| ${build} | ${median(totals).toFixed(3)} | ${totals.map((v) => v.toFixed(3)).join(', ')} | ${parts} |`);
}
