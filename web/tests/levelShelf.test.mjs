// The player's levels in the browser: saved under their names in localStorage, listed sorted,
// still there after a reload; a name that is not one is refused and a damaged entry is left out,
// each with one line on the console.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { hook, newPhone, openGame, sharedBrowser, waitForFirstFrame } from './harness.mjs';

const shared = sharedBrowser();

const level = ['theme water', 'par 0', '###########', '###########', '###.K...###', '###.#######',
  '##.....####', '######.####', '###M.....##', '###########', ''].join('\n');

test('levels saved in the browser are listed, kept across a reload, and damaged ones skipped', async () => {
  const context = await newPhone(shared.browser);
  try {
    const page = await openGame(context, shared.server.url);
    assert.deepEqual(await hook(page, 'kw_web_shelf', 'b level', level), { saved: true, names: ['b level'] });
    assert.equal((await hook(page, 'kw_web_shelf', '../b level', level)).saved, false);
    await page.evaluate(() => {
      localStorage.setItem('kestawenna.level.damaged', 'theme water\npar 0\n#####');
      localStorage.setItem('kestawenna.level.not/a name', 'anything');
    });
    assert.deepEqual(await hook(page, 'kw_web_shelf', 'a level', level), { saved: true, names: ['a level', 'b level'] });
    assert.equal(await page.evaluate(() => localStorage.getItem('kestawenna.level.a level')), level);
    assert.equal(page.problems.length, 3, page.problems.join('\n'));
    for (const named of ["'../b level'", "'damaged'", "'not/a name'"])
      assert.ok(page.problems.some((line) => line.includes(named)), `${named} not in ${page.problems.join('\n')}`);

    await page.reload();
    await waitForFirstFrame(page);
    assert.deepEqual((await hook(page, 'kw_web_shelf', '', '')).names, ['a level', 'b level']);
  } finally {
    await context.close();
  }
});
