// PROVISIONAL — the whole way through, on a phone, by taps only: main screen, level select,
// level 1 played from its solution, the tick on level select, and the progress kept across a
// reload. Written against the harness's names (the state dump's screen, selected, gameState,
// players, levelComplete, timeScale, store), while the front end and the levels are being
// finished: it skips, saying why, until there are a front end, level files and kwlevels.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  frontEndMissing, gameState, hook, launchBrowser, onMainScreen, newPhone, openGame, repoRoot, saveScreenshot, startServer, tapPixel,
  tapSelected, waitForFirstFrame, waitForInput, waitForState,
} from './harness.mjs';

function findKwlevels() {
  if (process.env.KW_LEVELS) return process.env.KW_LEVELS;
  const folders = readdirSync(repoRoot).filter((name) => name.startsWith('build')).sort();
  for (const folder of folders) {
    const candidate = path.join(repoRoot, folder, 'kwlevels');
    if (existsSync(candidate)) return candidate;
  }
  return null;
}

const levelOneFile = path.join(repoRoot, 'Levels/lv_001');

function solveLevelOne(kwlevels) {
  const output = execFileSync(kwlevels, ['solve', levelOneFile], { encoding: 'utf8' });
  const found = /^solution: ([LRUDS]+)$/m.exec(output);
  if (!found) throw new Error(`kwlevels found no solution for level 1:\n${output}`);
  return found[1];
}

// The cell a solution letter asks for: a step next to the active sister, or the other sister.
function targetCell(state, move) {
  const active = state.players.find((p) => p.active);
  const other = state.players.find((p) => !p.active);
  const step = { L: [-1, 0], R: [1, 0], U: [0, -1], D: [0, 1] }[move];
  if (step) return { col: active.x + step[0], row: active.y + step[1] };
  assert.ok(other, 'a switch (S) in a level with one sister');
  return { col: other.x, row: other.y };
}

// PROVISIONAL, like onMainScreen: level select is known by its selected level button until the
// dump reports the front end's screen.
const onLevelSelect = (s) => s.screen === 'levelSelect' ||
  (s.screen === 'none' && s.gameState === 'inactive' && /^level\d{3}$/.test(s.selected));

// From the main screen to level select, returning the selected level button as the probe sees it.
async function openLevelSelect(page) {
  await tapSelected(page);
  await waitForState(page, onLevelSelect, 'level select');
  return hook(page, 'kw_web_probe', '');
}

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

test('level 1 played by taps is won, ticked on level select, and still ticked after a reload', async (t) => {
  if (!existsSync(levelOneFile)) {
    t.skip('no level files yet (Levels/lv_001)');
    return;
  }
  const kwlevels = findKwlevels();
  if (!kwlevels) {
    t.skip('kwlevels is not built (build/kwlevels): no solution to play');
    return;
  }
  const context = await newPhone(browser);
  try {
    const page = await openGame(context, server.url);
    try {
      await waitForState(page, onMainScreen, 'the main screen', 5000);
    } catch (e) {
      if (!frontEndMissing(await gameState(page))) throw e;
      t.skip('no front end yet: no screen, nothing selected');
      return;
    }
    const moves = solveLevelOne(kwlevels);

    // On a fresh store the first open level, 001, is the selected button.
    const levelOneBefore = await openLevelSelect(page);
    const levelOneName = levelOneBefore.name;
    await tapPixel(page, levelOneBefore);
    let state = await waitForState(page, (s) => s.gameState === 'running' && s.level === 1, 'level 1 to run');

    await waitForInput(page, 'the sisters to take their first move');
    await saveScreenshot(page, 'web-level.png');
    for (const [i, move] of [...moves].entries()) {
      state = await waitForInput(page, `the sisters to take move ${i + 1} (${move}) of ${moves}`);
      const before = JSON.stringify(state.players);
      const cell = targetCell(state, move);
      await tapPixel(page, await hook(page, 'kw_web_cellPixel', cell.col, cell.row));
      await waitForState(page, (s) => JSON.stringify(s.players) !== before || s.animating.length > 0 || s.levelComplete,
        `move ${i + 1} (${move}) of ${moves} to start`, 5000);
    }
    await waitForState(page, (s) => s.levelComplete || onLevelSelect(s), 'level 1 to be won', 30000);
    // Rebuilt, level select selects the first open level not yet cleared: 002 now.
    state = await waitForState(page, (s) => onLevelSelect(s) && s.selected !== levelOneName,
      'level select, rebuilt after the win', 30000);
    assert.equal(state.store.level_unlock_001, 1);

    // Its status icon now shows: one more image in the button than before.
    const levelOneAfter = await hook(page, 'kw_web_probe', levelOneName);
    assert.ok(levelOneAfter.images.length > levelOneBefore.images.length,
      `no tick on level 001: ${JSON.stringify(levelOneBefore.images)} then ${JSON.stringify(levelOneAfter.images)}`);
    await saveScreenshot(page, 'web-level-select.png');

    await page.reload();
    await waitForFirstFrame(page);
    await waitForState(page, onMainScreen, 'the main screen after the reload');
    assert.equal((await gameState(page)).store.level_unlock_001, 1);
    await openLevelSelect(page);
    const levelOneReloaded = await hook(page, 'kw_web_probe', levelOneName);
    assert.deepEqual(levelOneReloaded.images, levelOneAfter.images);
  } finally {
    await context.close();
  }
});
