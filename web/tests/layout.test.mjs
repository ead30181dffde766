// The page fits every screen: after a turn or a resize the picture lies on whole device pixels and
// takes the largest whole number of device pixels per picture pixel (or fills the page, when
// asked), every picture pixel shows as an equal square of device pixels, the game goes on where
// it was, and the full-screen button stays off the play field.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { gameState, hook, openGame, sharedBrowser, waitForState } from './harness.mjs';

const shared = sharedBrowser();

// Phones and the tablet start upright and are turned; the desktop window is resized.
const screens = [
  { name: 'phone at 3x', size: { width: 360, height: 740 }, scale: 3, touch: true, hintUpright: true },
  // 740 × 2.625 would be 1942.5 device pixels, which no screen has; 736 is the nearest whole one.
  { name: 'phone at 2.625x', size: { width: 360, height: 736 }, scale: 2.625, touch: true, hintUpright: true },
  { name: 'phone at 2.75x', size: { width: 392, height: 848 }, scale: 2.75, touch: true, hintUpright: true },
  // Upright, its width already gives a playable picture: no hint.
  { name: 'tablet at 2x', size: { width: 820, height: 1180 }, scale: 2, touch: true, hintUpright: false },
  { name: 'desktop', size: { width: 1280, height: 720 }, scale: 1, touch: false, resized: { width: 1000, height: 760 } },
];

async function openScreen(screen, query) {
  const context = await shared.browser.newContext({
    viewport: screen.size, deviceScaleFactor: screen.scale, hasTouch: screen.touch, isMobile: screen.touch,
  });
  const page = await openGame(context, `${shared.server.url}${query}`);
  return { context, page };
}

const inLevel = (s) => s.gameState === 'running' && s.players.length > 0;

// What a turn or a resize must leave as it was.
const lasting = (s) => ({ level: s.level, players: s.players.map((p) => [p.x, p.y, p.active]), rewindIndex: s.rewindIndex });

function layoutOf(page) {
  return page.evaluate(() => {
    const shown = ['screen', 'picture'].map((id) => document.getElementById(id)).find((c) => getComputedStyle(c).display !== 'none');
    const box = shown.getBoundingClientRect();
    const button = document.getElementById('fullscreen');
    return {
      ratio: devicePixelRatio, view: { width: innerWidth, height: innerHeight },
      canvas: { id: shown.id, width: shown.width, height: shown.height, left: box.left, top: box.top, cssWidth: box.width, cssHeight: box.height },
      picture: { width: window.kwPage.picture.width, height: window.kwPage.picture.height },
      rect: window.kwPage.pictureRect(),
      button: getComputedStyle(button).display === 'none' ? null : button.getBoundingClientRect().toJSON(),
      hint: document.body.classList.contains('portrait'),
    };
  });
}

// The canvas shown lies on whole device pixels: the page-sized one at one canvas pixel per device
// pixel, or the picture itself on the picture's place, on whole CSS pixels. The picture is
// centred, to a CSS pixel, at the largest whole scale that fits (or, filling, the exact fit of one side).
function checkLayout(layout, fill = false) {
  const { ratio, view, canvas, picture, rect } = layout;
  const device = { width: Math.floor(view.width * ratio), height: Math.floor(view.height * ratio) };
  const onDevicePixels = (css, pixels) => Math.abs(css * ratio - pixels) < 0.05;
  if (canvas.id === 'screen') {
    assert.deepEqual([canvas.width, canvas.height], [device.width, device.height], 'canvas size in device pixels');
    assert.deepEqual([canvas.left, canvas.top], [0, 0]);
    assert.ok(onDevicePixels(canvas.cssWidth, canvas.width) && onDevicePixels(canvas.cssHeight, canvas.height),
      `the canvas is stretched: ${JSON.stringify(canvas)}`);
  } else {
    assert.deepEqual([canvas.width, canvas.height], [picture.width, picture.height]);
    for (const side of ['left', 'top', 'cssWidth', 'cssHeight'])
      assert.ok(Number.isInteger(canvas[side]), `the picture canvas is not on whole CSS pixels: ${JSON.stringify(canvas)}`);
    assert.deepEqual([canvas.left, canvas.top, canvas.cssWidth, canvas.cssHeight], [rect.left, rect.top, rect.width, rect.height]);
  }
  const fit = Math.min(device.width / picture.width, device.height / picture.height);
  const scale = (rect.width * ratio) / picture.width;
  if (fill) assert.ok(Math.abs(scale - fit) * Math.max(picture.width, picture.height) < 1, `fill scale ${scale}, fit ${fit}`);
  else assert.equal(scale, Math.floor(fit), `scale ${scale} for a fit of ${fit}`);
  assert.ok(Math.abs((rect.height * ratio) / picture.height - scale) < 1e-9, 'pixels are not square');
  const bars = [rect.left, view.width - rect.left - rect.width, rect.top, view.height - rect.top - rect.height];
  const uneven = (a, b) => Math.abs(a - b) > 2 + 1e-6;
  assert.ok(!uneven(bars[0], bars[1]) && !uneven(bars[2], bars[3]), `not centred: ${bars}`);
}

// Compares the screen, device pixel by device pixel, with the picture scaled by its whole scale;
// the game's loop stands still meanwhile, so that both are the same moment, and the full-screen
// button (which may sit on the picture's corner) steps aside. The number of device pixels that differ.
async function unevenPixels(page) {
  await page.evaluate(() => {
    Module.pauseMainLoop();
    document.getElementById('fullscreen').style.visibility = 'hidden';
  });
  try {
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const shot = (await page.screenshot()).toString('base64');
    return await page.evaluate(async (png) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
      const reader = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      reader.drawImage(bitmap, 0, 0);
      const screen = reader.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const { picture } = window.kwPage;
      const source = picture.getContext('2d').getImageData(0, 0, picture.width, picture.height).data;
      const ratio = devicePixelRatio;
      const rect = window.kwPage.pictureRect();
      const [x0, y0, scale] = [Math.round(rect.left * ratio), Math.round(rect.top * ratio), Math.round((rect.width * ratio) / picture.width)];
      let differing = 0;
      for (let y = 0; y < picture.height * scale; ++y)
        for (let x = 0; x < picture.width * scale; ++x) {
          const i = ((y + y0) * bitmap.width + x + x0) * 4;
          const j = (Math.floor(y / scale) * picture.width + Math.floor(x / scale)) * 4;
          if (screen[i] !== source[j] || screen[i + 1] !== source[j + 1] || screen[i + 2] !== source[j + 2]) ++differing;
        }
      return differing;
    }, shot);
  } finally {
    await page.evaluate(() => {
      document.getElementById('fullscreen').style.visibility = '';
      Module.resumeMainLoop();
    });
  }
}

// The level's cells, in CSS pixels, half a cell beyond the centres of its corner cells.
async function playFieldRect(page) {
  const state = await gameState(page);
  const corners = [];
  for (const [col, row] of [[state.levelStartTileX, 0], [state.levelStartTileX + 10, 7]]) {
    const pixel = await hook(page, 'kw_web_cellPixel', col, row);
    corners.push(await page.evaluate(({ x, y }) => {
      const rect = window.kwPage.pictureRect();
      const per = rect.width / window.kwPage.picture.width;
      return { x: rect.left + x * per, y: rect.top + y * per, half: 8 * per };
    }, pixel));
  }
  const [a, b] = corners;
  return { left: a.x - a.half, top: a.y - a.half, right: b.x + b.half, bottom: b.y + b.half };
}

function checkButton(layout, field) {
  const { button, view } = layout;
  if (!button) return;
  const overlaps = button.left < field.right && button.right > field.left && button.top < field.bottom && button.bottom > field.top;
  assert.ok(!overlaps, `the full-screen button ${JSON.stringify(button)} covers the play field ${JSON.stringify(field)}`);
  assert.ok(button.left >= 0 && button.top >= 0 && button.right <= view.width && button.bottom <= view.height, 'button off screen');
}

for (const screen of screens) {
  test(`${screen.name}: after ${screen.resized ? 'a resize' : 'a turn'} the picture fits, crisp, and the game goes on`, async () => {
    const { context, page } = await openScreen(screen, '?level=1');
    try {
      const before = await waitForState(page, inLevel, 'the level');
      const upright = await layoutOf(page);
      checkLayout(upright);
      assert.equal(upright.hint, !!screen.hintUpright, 'the turn hint');
      checkButton(upright, await playFieldRect(page));

      const next = screen.resized || { width: screen.size.height, height: screen.size.width };
      await page.setViewportSize(next);
      await page.waitForFunction(([w, h]) => {
        const rect = window.kwPage.pictureRect();
        return rect.left + rect.width <= w && rect.top + rect.height <= h && Math.abs(rect.left * 2 + rect.width - w) <= 2;
      }, [next.width, next.height]);
      const turned = await layoutOf(page);
      checkLayout(turned);
      assert.equal(turned.hint, false);
      checkButton(turned, await playFieldRect(page));
      assert.equal(await unevenPixels(page), 0, 'device pixels that differ from the picture at its whole scale');

      const after = await waitForState(page, (s) => s.frame > before.frame + 10, 'play to go on');
      assert.deepEqual(lasting(after), lasting(before));
      assert.deepEqual(page.problems, []);
    } finally {
      await context.close();
    }
  });
}

test('fill scaling fills the page to one side, and whole-number scaling comes back', async () => {
  const screen = screens[0];
  const { context, page } = await openScreen(screen, '?level=1');
  try {
    await page.setViewportSize({ width: screen.size.height, height: screen.size.width });
    await waitForState(page, inLevel, 'the level');
    assert.equal((await hook(page, 'kw_web_display', 1)).fillScaling, true);
    await page.waitForFunction(() => !Number.isInteger((window.kwPage.pictureRect().width * devicePixelRatio) / window.kwPage.picture.width));
    checkLayout(await layoutOf(page), true);
    await hook(page, 'kw_web_display', 0);
    await page.waitForFunction(() => Number.isInteger((window.kwPage.pictureRect().width * devicePixelRatio) / window.kwPage.picture.width));
    checkLayout(await layoutOf(page));
    assert.equal((await hook(page, 'kw_web_display', -1)).canFullscreen, true);
  } finally {
    await context.close();
  }
});
