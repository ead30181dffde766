// A level shared as a link: `#level=CODE` opens it straight away on a phone, it is played by
// taps to a win, and it leaves no progress behind. A link with a mistyped code starts the game
// as usual and says what is wrong on the console. Back in the list the level is offered to keep,
// and a code pasted on the page reaches the editor.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  gameState,
  hook,
  newPhone,
  onMainScreen,
  openGame,
  sharedBrowser,
  tapPixel,
  tapSelected,
  waitForState,
} from './harness.mjs';

const shared = sharedBrowser();

// Level 1's layout in the water theme with its par of 7 (`kwlevels code Levels/lv_001 --theme
// water --par 7`), and a shortest solution of it. Kesta alone: every move is a step.
const code = '84F4BGPPWXK4GQRG7CB9K17YM3B4812FR7N156GCZR3CG84P1FEG7070PJKMA';
const moves = 'LRRRLLL';

const takesInput = (s) =>
  s.gameState === 'running' && !s.levelComplete && s.animating.length === 0 && s.timeScale !== 0 &&
  s.players.length > 0 && s.players.every((p) => p.anim === 'idle');

test('a level link opens its level on a phone, and it is won by taps', async () => {
  const context = await newPhone(shared.browser);
  try {
    // Spaced and in lower case, as a player might pass it on.
    const typed = `${code.slice(0, 30)}-${code.slice(30)}`.toLowerCase();
    const page = await openGame(context, `${shared.server.url}#level=${typed}`);
    let state = await waitForState(page, (s) => s.gameState === 'running' && s.custom, 'the linked level to run');
    assert.equal(state.levelStyle, 'water');
    assert.equal(state.par, 7);
    for (const [i, move] of [...moves].entries()) {
      state = await waitForState(page, takesInput, `move ${i + 1} (${move}) to be taken`);
      const kesta = state.players.find((p) => p.active);
      const step = { L: [-1, 0], R: [1, 0], U: [0, -1], D: [0, 1] }[move];
      await tapPixel(page, await hook(page, 'kw_web_cellPixel', kesta.x + step[0], kesta.y + step[1]));
      const before = JSON.stringify(state.players);
      await waitForState(page, (s) => JSON.stringify(s.players) !== before || s.levelComplete, `move ${i + 1} to start`, 5000);
    }
    await waitForState(page, (s) => s.levelComplete, 'the level to be won', 30000);
    state = await waitForState(page, (s) => s.gameState === 'inactive' && s.screen !== 'none', 'the front end again', 30000);
    assert.equal(state.custom, false);
    assert.deepEqual(Object.keys(state.store).filter((key) => key.startsWith('level_')), []);
    assert.equal(state.screen, 'myLevels');
    assert.equal(state.selected, 'keepNo');

    // NO, then BACK to the editor, where the page's paste event hands it the code.
    await tapSelected(page);
    await waitForState(page, (s) => s.selected !== 'keepNo', 'the question to close', 5000);
    await page.keyboard.press('Escape');
    await waitForState(page, (s) => s.screen === 'editor', 'the editor', 5000);
    // A paste event as the browser gives one, with the clipboard's text on it.
    await page.evaluate((text) => {
      const event = new Event('paste', { bubbles: true, cancelable: true });
      Object.defineProperty(event, 'clipboardData', { value: { getData: () => text } });
      document.dispatchEvent(event);
    }, typed);
    state = await waitForState(page, (s) => s.editor && s.editor.message === 'CODE PASTED', 'the pasted code', 5000);
    assert.equal(state.editor.theme, 3);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

test('a link with a mistyped code starts the game as usual and says why', async () => {
  const context = await newPhone(shared.browser);
  try {
    const typo = `${code.slice(0, 10)}${code[10] === 'A' ? 'B' : 'A'}${code.slice(11)}`;
    const page = await openGame(context, `${shared.server.url}#level=${typo}`);
    await waitForState(page, onMainScreen, 'the main screen', 10000);
    const state = await gameState(page);
    assert.equal(state.custom, false);
    assert.equal(state.gameState, 'inactive');
    assert.deepEqual(page.problems, ['kestawenna: the level of the link: THAT CODE HAS A TYPING MISTAKE']);
  } finally {
    await context.close();
  }
});
