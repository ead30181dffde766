// The page on a phone: it loads and draws, scales crisply, takes taps, keys and pads, keeps
// the progress in localStorage, shows the turn hint in portrait, and plays offline.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  canvasShowsGamePicture, canvasSummary, frontEndMissing, gameState, hook, launchBrowser, newPhone, onMainScreen, openGame, phoneLandscape, phonePortrait,
  pagePoint, saveScreenshot, startServer, tapPixel, waitForFirstFrame, waitForInput, waitForState,
} from './harness.mjs';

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

async function withPhone(viewport, run) {
  const context = await newPhone(browser, viewport);
  try {
    return await run(context);
  } finally {
    await context.close();
  }
}

describe('loading and drawing', () => {
  test('the page loads and shows the game\'s picture, centred at a whole-number scale', () =>
    withPhone(phoneLandscape, async (context) => {
      const page = await openGame(context, server.url);
      const firstFrameMs = await page.evaluate(() => window.kwPage.firstFrameMs);
      console.log(`# first frame ${firstFrameMs.toFixed(0)} ms after page load`);

      await waitForState(page, (s) => s.frame >= 30, 'half a second of play');
      assert.ok(await canvasShowsGamePicture(page), 'the canvas does not hold the game\'s picture');
      const picture = await canvasSummary(page);
      assert.equal(picture.height, 144);
      // The picture takes the landscape screen's own aspect.
      assert.equal(picture.width, Math.round((144 * phoneLandscape.width) / phoneLandscape.height));

      const placement = await page.evaluate(() => {
        const rect = window.kwPage.pictureRect();
        return {
          scale: (rect.width * devicePixelRatio) / window.kwPage.picture.width,
          left: rect.left, top: rect.top, right: innerWidth - rect.left - rect.width, bottom: innerHeight - rect.top - rect.height,
          scrolls: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
          loadingShown: getComputedStyle(document.getElementById('loading')).display !== 'none',
          hintShown: getComputedStyle(document.getElementById('turnHint')).display !== 'none',
        };
      });
      assert.ok(Number.isInteger(placement.scale) && placement.scale >= 1, `scale ${placement.scale} is not whole`);
      assert.ok(Math.abs(placement.left - placement.right) <= 1 && Math.abs(placement.top - placement.bottom) <= 1,
        `the picture is not centred: ${JSON.stringify(placement)}`);
      assert.equal(placement.scrolls, false);
      assert.equal(placement.loadingShown, false);
      assert.equal(placement.hintShown, false);
      assert.deepEqual(page.problems, []);
    }));

  // PROVISIONAL while the front end is being written: skipped as long as there is none (no
  // screen, nothing selected); from then on the main screen must show.
  test('the main screen shows', (t) =>
    withPhone(phoneLandscape, async (context) => {
      const page = await openGame(context, server.url);
      try {
        await waitForState(page, onMainScreen, 'the main screen', 5000);
      } catch (e) {
        if (frontEndMissing(await gameState(page))) {
          t.skip('no front end yet: no screen, nothing selected');
          return;
        }
        throw e;
      }
      await page.waitForTimeout(500);  // the wallpaper and logo settle
      const picture = await canvasSummary(page);
      assert.ok(picture.litFraction > 0.05 && picture.colours >= 4, `the canvas looks blank: ${JSON.stringify(picture)}`);
      await saveScreenshot(page, 'web-landscape.png');
    }));

  test('the full-screen button fills the screen, then steps aside; its tap is not the game\'s', () =>
    withPhone(phoneLandscape, async (context) => {
      const page = await openGame(context, server.url);
      const before = (await hook(page, 'kw_web_input')).pointer;
      const box = await page.locator('#fullscreen').boundingBox();
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
      await page.waitForFunction(() => getComputedStyle(document.getElementById('fullscreen')).display === 'none');
      assert.deepEqual((await hook(page, 'kw_web_input')).pointer, before);
    }));

  test('held upright, the picture stays landscape and the page asks to turn the phone', () =>
    withPhone(phonePortrait, async (context) => {
      const page = await openGame(context, server.url);
      const picture = await canvasSummary(page);
      assert.ok(picture.width > picture.height, `portrait picture ${picture.width}x${picture.height}`);
      const hint = await page.evaluate(() => {
        const hintRect = document.getElementById('turnHint').getBoundingClientRect();
        const pictureRect = window.kwPage.pictureRect();
        return { shown: getComputedStyle(document.getElementById('turnHint')).display !== 'none',
          text: document.getElementById('turnHint').innerText, below: hintRect.top >= pictureRect.top + pictureRect.height };
      });
      assert.ok(hint.shown && hint.below, JSON.stringify(hint));
      assert.match(hint.text, /turn your phone/i);
      await waitForState(page, (s) => s.frame >= 30, 'half a second of play');
      await saveScreenshot(page, 'web-portrait.png');

      // Turned: the hint goes and the same picture fills the screen at a larger whole scale.
      await page.setViewportSize(phoneLandscape);
      await page.waitForFunction(() => !document.body.classList.contains('portrait'));
      const turned = await page.evaluate(() => ({
        hintShown: getComputedStyle(document.getElementById('turnHint')).display !== 'none',
        cssWidth: window.kwPage.pictureRect().width,
      }));
      assert.equal(turned.hintShown, false);
      assert.ok(turned.cssWidth > phonePortrait.width, `after turning the picture is ${turned.cssWidth} px wide`);
    }));

  test('a near-square window gets a picture as wide as a level, letterboxed', () =>
    withPhone({ width: 560, height: 520 }, async (context) => {
      const page = await openGame(context, server.url);
      const picture = await canvasSummary(page);
      // 144 × 560 / 520 would be 155 pixels: too narrow for the 13 columns of a level.
      assert.equal(picture.width, 208);
      assert.equal(picture.height, 144);
      const bars = await page.evaluate(() => {
        const rect = window.kwPage.pictureRect();
        return { side: rect.left, above: rect.top };
      });
      assert.ok(bars.above > bars.side, `bars ${JSON.stringify(bars)}: not letterboxed`);
    }));
});

describe('input', () => {
  test('a tap reaches the game at the framebuffer pixel under the finger', () =>
    withPhone(phoneLandscape, async (context) => {
      const page = await openGame(context, server.url);
      for (const pixel of [{ x: 40.5, y: 30.5 }, { x: 250.5, y: 120.5 }]) {
        await tapPixel(page, pixel);
        await page.waitForFunction(
          ([x, y]) => {
            const [px, py] = JSON.parse(Module.ccall('kw_web_input', 'string', [], [])).pointer;
            return Math.abs(px - x) < 1 && Math.abs(py - y) < 1;
          },
          [pixel.x, pixel.y],
          { timeout: 5000 },
        );
      }
    }));

  test('with two fingers down, the first one drives the pointer', () =>
    withPhone(phoneLandscape, async (context) => {
      const page = await openGame(context, server.url);
      const cdp = await context.newCDPSession(page);
      const first = await pagePoint(page, { x: 60.5, y: 40.5 });
      const second = await pagePoint(page, { x: 200.5, y: 100.5 });
      const moved = await pagePoint(page, { x: 220.5, y: 110.5 });
      const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
      const pointer = async () => (await hook(page, 'kw_web_input')).pointer;
      const settle = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

      await touch('touchStart', [{ ...first, id: 1 }]);
      await touch('touchStart', [{ ...first, id: 1 }, { ...second, id: 2 }]);
      await touch('touchMove', [{ ...first, id: 1 }, { ...moved, id: 2 }]);
      await settle();
      assert.deepEqual((await pointer()).map(Math.floor), [60, 40]);
      await touch('touchEnd', [{ ...moved, id: 2 }]);
      await touch('touchEnd', []);
      await settle();
      assert.deepEqual((await pointer()).map(Math.floor), [60, 40]);
    }));

  // A quick tap's press and release reach the game within one frame. A step there and a step
  // back: one step back from that is where the first step led.
  test('a quick tap on the rewind icon takes one step back', () =>
    withPhone(phoneLandscape, async (context) => {
      const page = await openGame(context, `${server.url}?level=1`);
      const step = async (key) => {
        const before = JSON.stringify((await waitForInput(page, `the sisters, before ${key}`)).players);
        await page.keyboard.down(key);
        await page.waitForTimeout(100);
        await page.keyboard.up(key);
        const after = await waitForInput(page, `the sisters, after ${key}`);
        return JSON.stringify(after.players) !== before ? after.players : null;
      };
      let [there, back] = ['ArrowRight', 'ArrowLeft'];
      let firstStep = await step(there);
      if (!firstStep) {
        [there, back] = [back, there];
        firstStep = await step(there);
      }
      assert.ok(firstStep && (await step(back)), 'level 1 takes no step to the right and back');
      await tapPixel(page, await hook(page, 'kw_web_rewindIcon'));
      const rewound = await waitForState(page, (s) => JSON.stringify(s.players) === JSON.stringify(firstStep) && !s.rewinding,
        'one step back', 5000);
      await page.waitForTimeout(1000);  // no second step follows
      assert.deepEqual((await gameState(page)).players, rewound.players);
    }));

  // The move action follows a held arrow key and a game pad's d-pad alike.
  const moveSources = [
    {
      name: 'arrow key',
      hold: (page) => page.keyboard.down('ArrowRight'),
      release: (page) => page.keyboard.up('ArrowRight'),
    },
    {
      name: 'game pad d-pad',
      // A browser announces a pad at its first press.
      hold: (page) => page.evaluate(() => {
        window.fakePad.press(15);
        window.dispatchEvent(new Event('gamepadconnected'));
      }),
      release: (page) => page.evaluate(() => window.fakePad.release(15)),
    },
  ];
  for (const source of moveSources) {
    test(`the ${source.name} drives the move action`, () =>
      withPhone(phoneLandscape, async (context) => {
        // A standard-layout pad that the test presses, in place of the browser's.
        await context.addInitScript(() => {
          const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
          const pad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
            axes: [0, 0, 0, 0], buttons };
          window.fakePad = {
            press: (b) => Object.assign(buttons[b], { pressed: true, value: 1 }),
            release: (b) => Object.assign(buttons[b], { pressed: false, value: 0 }),
          };
          navigator.getGamepads = () => [pad, null, null, null];
        });
        const page = await openGame(context, server.url);
        const move = async () => (await hook(page, 'kw_web_input')).move;
        await source.hold(page);
        await page.waitForFunction(() => JSON.parse(Module.ccall('kw_web_input', 'string', [], [])).move[0] === 1,
          null, { timeout: 5000 });
        await source.release(page);
        await page.waitForFunction(() => JSON.parse(Module.ccall('kw_web_input', 'string', [], [])).move[0] === 0,
          null, { timeout: 5000 });
        assert.deepEqual(await move(), [0, 0]);
      }));
  }
});

describe('game pads', () => {
  // Listening for a new pad makes the browser poll for pads all the time, so a level that stands
  // still stops listening after a quiet spell; the menus, always moving, never do. The still
  // level's loop runs on a timer meanwhile, which must keep game time.
  test('a still level keeps game time, stops looking for new pads until input comes back; a pad seen once is always read', () =>
    withPhone(phoneLandscape, async (context) => {
      await context.addInitScript(() => {
        window.padReads = 0;
        navigator.getGamepads = () => {
          window.padReads += 1;
          return [null, null, null, null];
        };
      });
      const [menu, level] = await Promise.all([openGame(context, server.url), openGame(context, `${server.url}?level=30`)]);
      const listening = (page) => page.evaluate(() => window.kwPage.listeningForPads());
      assert.equal(await listening(level), true, 'a new level does not listen for pads');
      await level.waitForFunction(() => !window.kwPage.listeningForPads(), null, { timeout: 15000 });
      assert.equal(await listening(menu), true, 'the moving menu stopped listening for pads');
      assert.equal(await level.evaluate(() => window.padReads), 0, 'pads were read before one was seen');
      const steps = await level.evaluate(async () => {
        const frame = () => JSON.parse(Module.ccall('kw_web_state', 'string', [], [])).frame;
        const [f0, t0] = [frame(), performance.now()];
        await new Promise((resolve) => setTimeout(resolve, 3000));
        return ((frame() - f0) * 1000) / (performance.now() - t0);
      });
      assert.ok(Math.abs(steps - 60) < 2, `the still level ran ${steps.toFixed(1)} steps a second`);

      await level.keyboard.press('ArrowLeft');
      assert.equal(await listening(level), true, 'a key did not bring back listening for pads');
      await level.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
      await level.waitForFunction(() => window.padReads > 10, null, { timeout: 5000 });
      assert.equal(await listening(level), false, 'still listening once the pad is read');
      assert.deepEqual([...menu.problems, ...level.problems], []);
    }));
});

describe('sound', () => {
  // A secure page (127.0.0.1 is one) plays through an AudioWorklet; a browser without one, as a
  // plain-http page on another host is, through the ScriptProcessorNode.
  const paths = [
    { name: 'an AudioWorklet', path: 'worklet', setUp: () => {} },
    { name: 'the ScriptProcessorNode where there is no worklet', path: 'scriptProcessor', setUp: () => delete window.AudioWorkletNode },
  ];
  for (const { name, path, setUp } of paths)
    test(`starts with the first tap, through ${name}, and stops while the tab is hidden`, () =>
      withPhone(phoneLandscape, async (context) => {
        await context.addInitScript(setUp);
        const page = await openGame(context, server.url);
        assert.equal(await page.evaluate(() => window.kwPage.audioState()), 'none');
        await tapPixel(page, { x: 10, y: 10 });
        await page.waitForFunction(() => window.kwPage.audioState() === 'running' && window.kwPage.audioBlocks > 2,
          null, { timeout: 5000 });
        assert.equal(await page.evaluate(() => window.kwPage.audioPath()), path);
        // The blocks keep coming as they are played: about 47 a second at 48 kHz.
        const blocks = await page.evaluate(() => window.kwPage.audioBlocks);
        await page.waitForFunction((b) => window.kwPage.audioBlocks > b + 10, blocks, { timeout: 5000 });

        const setHidden = (hidden) => page.evaluate((h) => {
          Object.defineProperty(document, 'hidden', { value: h, configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
        await setHidden(true);
        await page.waitForFunction(() => window.kwPage.audioState() === 'suspended', null, { timeout: 5000 });
        await setHidden(false);
        await page.waitForFunction(() => window.kwPage.audioState() === 'running', null, { timeout: 5000 });
        assert.deepEqual(page.problems, []);
      }));
});

describe('sound with the music off', () => {
  // A running sound costs the browser even while it plays silence, so it sleeps while the game
  // has nothing to be heard, and wakes for the next sound.
  test('sleeps while nothing is heard and wakes for a button\'s click', () =>
    withPhone(phoneLandscape, async (context) => {
      const page = await openGame(context, `${server.url}?set=chapter=0&set=music_vol=0&set=fx_vol=100`);
      await page.keyboard.press('KeyZ');  // starts the sound, and does nothing else
      await page.waitForFunction(() => window.kwPage.audioState() === 'suspended', null, { timeout: 8000 });
      const blocks = await page.evaluate(() => window.kwPage.audioBlocks);
      await page.keyboard.press('Enter');  // PLAY, which clicks
      await page.waitForFunction(() => window.kwPage.audioState() === 'running', null, { timeout: 5000 });
      await page.waitForFunction((b) => window.kwPage.audioBlocks > b + 5, blocks, { timeout: 5000 });
      assert.equal(await page.evaluate(() => window.kwPage.audioPath()), 'worklet');
      // Asleep again once the click has rung out.
      await page.waitForFunction(() => window.kwPage.audioState() === 'suspended', null, { timeout: 8000 });
      assert.deepEqual(page.problems, []);
    }));
});

describe('progress in localStorage', () => {
  test('what the game saves is there after a reload, and damaged lines lose only themselves', () =>
    withPhone(phoneLandscape, async (context) => {
      const page = await openGame(context, server.url);
      const saved = await page.evaluate(() => Module.ccall('kw_web_storeSet', 'number', ['string', 'number'],
        ['level_unlock_001', 1]));
      assert.equal(saved, 1);
      const text = await page.evaluate(() => localStorage.getItem('kestawenna.settings'));
      assert.match(text, /^level_unlock_001=1$/m);
      // The desktop file's text: our first line, then a last line that tells a whole store.
      assert.match(text, /^#kestawenna settings\n[^]*\n#end lines=\d+ crc32=[0-9a-f]{8}\n$/);

      await page.reload();
      await waitForFirstFrame(page);
      assert.equal((await gameState(page)).store.level_unlock_001, 1);

      await page.evaluate(() => localStorage.setItem('kestawenna.settings',
        'level_unlock_002=1\nthis line is damaged\nchapter=not a number\nlevel_unlock_003=1\n'));
      await page.reload();
      await waitForFirstFrame(page);
      const { store } = await gameState(page);
      assert.equal(store.level_unlock_002, 1);
      assert.equal(store.level_unlock_003, 1);

      // The page's query reaches the game as its command line: ?set=KEY=VALUE writes a key.
      await page.goto(`${server.url}?set=seen_tutorial=1`);
      await waitForFirstFrame(page);
      assert.equal((await gameState(page)).store.seen_tutorial, 1);
    }));

  test('a browser that refuses storage still plays', () =>
    withPhone(phoneLandscape, async (context) => {
      await context.addInitScript(() => {
        Object.defineProperty(window, 'localStorage', {
          get() {
            throw new DOMException('storage is blocked', 'SecurityError');
          },
        });
      });
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.goto(server.url);
      await waitForFirstFrame(page);
      await waitForState(page, (s) => s.frame >= 30, 'half a second of play');
      const saved = await page.evaluate(() => Module.ccall('kw_web_storeSet', 'number', ['string', 'number'],
        ['level_unlock_001', 1]));
      assert.equal(saved, 0);
      assert.deepEqual(errors, []);
      assert.ok(await canvasShowsGamePicture(page));
    }));
});

describe('offline', () => {
  test('once loaded, the game starts again without a network', () =>
    withPhone(phoneLandscape, async (context) => {
      const page = await openGame(context, server.url);
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
          await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
      });
      await context.setOffline(true);
      await page.reload();
      await waitForFirstFrame(page);
      await waitForState(page, (s) => s.frame >= 30, 'half a second of play offline');
      assert.ok(await canvasShowsGamePicture(page));
    }));
});
