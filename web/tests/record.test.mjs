// A session on a phone, recorded by the page (`?record=NAME`) and handed over by the console hook,
// replays through the desktop build's headless harness to the same state dump.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { gameState, hook, newPhone, openGame, repoRoot, sharedBrowser, tapPixel, waitForState } from './harness.mjs';

function findGame() {
  if (process.env.KW_GAME) return process.env.KW_GAME;
  const folders = readdirSync(repoRoot).filter((name) => name.startsWith('build') && name !== 'build-web').sort();
  for (const folder of folders) {
    const candidate = path.join(repoRoot, folder, 'kestawenna');
    if (existsSync(candidate)) return candidate;
  }
  return null;
}

const shared = sharedBrowser();

test('a recorded phone session replays headless to the same state', async (t) => {
  const game = findGame();
  if (!game) {
    t.skip('the desktop build is not there (build/kestawenna): nothing to replay with');
    return;
  }
  const context = await newPhone(shared.browser);
  const work = mkdtempSync(path.join(os.tmpdir(), 'kw-web-record-'));
  try {
    const page = await openGame(context, `${shared.server.url}?seed=11&level=1&record=session.txt`);
    // The tutorial holds the clock: its selected button closes it; then a tap beside Kesta walks.
    await waitForState(page, (s) => s.gameState === 'running' && s.timeScale === 0 && s.selected, 'the tutorial');
    await tapPixel(page, await hook(page, 'kw_web_probe', ''));
    const state = await waitForState(page, (s) => s.timeScale !== 0 && s.players.length > 0 &&
      s.players.every((p) => p.anim === 'idle') && s.animating.length === 0, 'the sisters to take input');
    const kesta = state.players.find((p) => p.active);
    await tapPixel(page, await hook(page, 'kw_web_cellPixel', kesta.x - 1, kesta.y));
    await waitForState(page, (s) => s.players.find((p) => p.active).x !== kesta.x, 'the step to start', 5000);

    const recorded = await hook(page, 'kw_web_recording');
    assert.ok(recorded, 'the page records with ?record=');
    assert.match(recorded.script, /^\d+ pointer \d+ down /m);
    writeFileSync(path.join(work, 'session.txt'), recorded.script);
    const replayed = execFileSync(game, ['--headless', '--seed', '11', '--level', '1', '--aspect', String(recorded.aspect),
      '--script', 'session.txt', '--dump', '-'], { cwd: work, encoding: 'utf8' });
    assert.equal(replayed.trim(), recorded.state);
    assert.equal(await gameState(page).then((s) => s.level), 1);
  } finally {
    await context.close();
    rmSync(work, { recursive: true, force: true });
  }
});
