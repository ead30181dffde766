// Share of a core the web page takes while a level stands still, in headless Chromium.
//   node bench/webIdleCpu.mjs [BUILD...]     (default: build-web; needs web/node_modules, see web/test)
// For each web build folder: opens "?level=30" as a phone held sideways, waits for the first
// picture and 3 s more (the level's entrance), then counts the user + system time of every
// Chromium process over SECONDS (default 10), divided by the wall time: the median of RUNS runs
// (default 3). Sound stays off, as before a player's first tap.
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

function command(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
  } catch (e) {
    return '';
  }
}

// CPU seconds of the browsers this script started (the Chromium children of this process) and
// all their descendants, alive now.
function browserSeconds() {
  const all = new Map();
  for (const name of readdirSync('/proc'))
    if (/^\d+$/.test(name)) {
      const s = stat(name);
      if (s) all.set(Number(name), s);
    }
  const isBrowser = (pid) => all.get(pid)?.ppid === process.pid && command(pid).startsWith('chrom');
  let total = 0;
  for (const [pid, s] of all) {
    for (let p = pid; p > 1; p = all.get(p)?.ppid ?? 0)
      if (isBrowser(p)) {
        total += s.ticks;
        break;
      }
  }
  return total / ticksPerSecond;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function oneRun(build) {
  process.env.KW_WEB_BUILD = path.resolve(build);
  // The harness reads KW_WEB_BUILD when loaded: a fresh copy for each build folder.
  const harness = await import(`../web/tests/harness.mjs?build=${encodeURIComponent(build)}`);
  const server = await harness.startServer();
  const browser = await harness.launchBrowser();
  try {
    const context = await harness.newPhone(browser);
    await harness.openGame(context, `${server.url}?level=30`);
    await sleep(3000);
    const cpu0 = browserSeconds();
    const t0 = performance.now();
    await sleep(seconds * 1000);
    const cpu1 = browserSeconds();
    return (cpu1 - cpu0) / ((performance.now() - t0) / 1000);
  } finally {
    await browser.close();
    server.stop();
  }
}

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

console.log(`| web build | page, idle level 30 (cores, median of ${runs}) | runs |`);
console.log('|---|---|---|');
for (const build of builds) {
  const values = [];
  for (let i = 0; i < runs; ++i) values.push(await oneRun(build));
  console.log(`| ${build} | ${median(values).toFixed(3)} | ${values.map((v) => v.toFixed(3)).join(', ')} |`);
}
