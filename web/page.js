// The page around the game: it loads the WebAssembly module, shows each picture the game hands
// over on a canvas of the picture's own size scaled crisply to the screen, sends pointer and
// touch input, plays the game's sound, and makes the game installable and playable offline.
'use strict';

(() => {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const loading = document.getElementById('loading');
  const loadingText = document.getElementById('loadingText');
  const turnHint = document.getElementById('turnHint');
  const fullscreenButton = document.getElementById('fullscreen');
  let ready = false;

  function fail(message) {
    loading.classList.remove('hidden');
    loading.classList.add('failed');
    loadingText.textContent = message;
  }

  // --- Picture -------------------------------------------------------------------------------

  // The game's picture, one canvas pixel per picture pixel. Where its place on the screen lies on
  // whole CSS pixels (a whole device pixel ratio, and a size that divides by it) it is shown
  // itself, scaled by CSS to a whole number of device pixels per picture pixel: the cheapest
  // canvas to show. Elsewhere CSS scaling comes out uneven (rows and columns of two heights), so
  // the screen canvas, one canvas pixel per device pixel over the whole page, shows the picture
  // drawn to scale; so it does at a fractional scale (fill scaling).
  const picture = document.createElement('canvas');
  picture.id = 'picture';
  picture.width = canvas.width;
  picture.height = canvas.height;
  stage.insertBefore(picture, canvas);
  const pictureContext = picture.getContext('2d', { alpha: false, desynchronized: true });
  // Desynchronized: the browser may show the canvas without a full compositor frame, which
  // halves what each changed picture costs.
  const context = canvas.getContext('2d', { alpha: false, desynchronized: true });
  let direct = false;  // the picture canvas is the one shown
  let fillScaling = false;
  // Where the picture lands on the screen, in device pixels.
  let placement = { x: 0, y: 0, width: canvas.width, height: canvas.height, scale: 1 };
  let layoutPending = false;

  function viewportSize() {
    const view = window.visualViewport;
    return {
      width: Math.min(window.innerWidth, view ? view.width : Infinity),
      height: Math.min(window.innerHeight, view ? view.height : Infinity),
    };
  }

  // The whole number of device pixels per picture pixel that fits (or, filling, the exact fit),
  // centred on whole device pixels; only a screen smaller than the picture gets a fractional scale.
  function placePicture(deviceWidth, deviceHeight) {
    const fit = Math.min(deviceWidth / picture.width, deviceHeight / picture.height);
    const scale = fillScaling || fit < 1 ? fit : Math.floor(fit);
    const width = Math.round(picture.width * scale);
    const height = Math.round(picture.height * scale);
    return { x: Math.floor((deviceWidth - width) / 2), y: Math.floor((deviceHeight - height) / 2), width, height, scale };
  }

  function layout() {
    const view = viewportSize();
    const ratio = window.devicePixelRatio || 1;
    const deviceWidth = Math.max(1, Math.floor(view.width * ratio));
    const deviceHeight = Math.max(1, Math.floor(view.height * ratio));
    placement = placePicture(deviceWidth, deviceHeight);
    // CSS scales exactly only what lies on whole CSS pixels: a fraction of one (a 64th in one
    // browser, a 60th in another) puts a row or column a device pixel off.
    const onCssPixels = (devicePixels) => devicePixels % ratio === 0;
    direct = Number.isInteger(ratio) && Number.isInteger(placement.scale) &&
      onCssPixels(placement.width) && onCssPixels(placement.height);
    picture.classList.toggle('hidden', !direct);
    canvas.classList.toggle('hidden', direct);
    if (direct) {
      placement.x -= placement.x % ratio;
      placement.y -= placement.y % ratio;
      canvas.width = canvas.height = 1;  // lets the page-sized one go
      Object.assign(picture.style, {
        left: `${placement.x / ratio}px`, top: `${placement.y / ratio}px`,
        width: `${placement.width / ratio}px`, height: `${placement.height / ratio}px`,
      });
    } else {
      if (canvas.width !== deviceWidth || canvas.height !== deviceHeight) {
        canvas.width = deviceWidth;
        canvas.height = deviceHeight;
      }
      canvas.style.width = `${deviceWidth / ratio}px`;
      canvas.style.height = `${deviceHeight / ratio}px`;
      drawWhole();
    }
    placeTurnHint(view, ratio);
    placeFullscreenButton(view, ratio);
  }

  // Resizes, turns and a keyboard opening come in bursts: one layout per display frame.
  function requestLayout() {
    if (layoutPending) return;
    layoutPending = true;
    requestAnimationFrame(() => {
      layoutPending = false;
      layout();
    });
  }

  function drawWhole() {
    context.imageSmoothingEnabled = false;  // reset whenever the canvas is resized
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.drawImage(picture, placement.x, placement.y, placement.width, placement.height);
  }

  // Boxes of picture pixels onto the screen canvas; at a whole scale each covers whole device
  // pixels, at a fractional one box edges would fall between them, so all of it is drawn again.
  function drawBoxes(boxes) {
    const s = placement.scale;
    if (!Number.isInteger(s)) {
      drawWhole();
      return;
    }
    for (let i = 0; i + 3 < boxes.length; i += 4) {
      const [x, y, width, height] = [boxes[i], boxes[i + 1], boxes[i + 2], boxes[i + 3]];
      context.drawImage(picture, x, y, width, height, placement.x + x * s, placement.y + y * s, width * s, height * s);
    }
  }

  // The picture's place in CSS pixels, for pointers and the tests.
  function pictureRect() {
    const ratio = window.devicePixelRatio || 1;
    return { left: placement.x / ratio, top: placement.y / ratio, width: placement.width / ratio, height: placement.height / ratio };
  }

  // Held upright, the hint shows only where turning helps: when the picture would get fewer than
  // `usableScale` device pixels per picture pixel upright, and more on its side.
  const usableScale = 6;
  function placeTurnHint(view, ratio) {
    const upright = ratio * Math.min(view.width / picture.width, view.height / picture.height);
    const sideways = ratio * Math.min(view.height / picture.width, view.width / picture.height);
    const ask = view.height > view.width && upright < usableScale && sideways > upright;
    document.body.classList.toggle('portrait', ask);
    const rect = pictureRect();
    turnHint.style.top = `${rect.top + rect.height + 24}px`;
  }

  // Called by the game (webBackend.cpp, webDisplay.cpp).
  window.kwPage = {
    runtimeReadyMs: null,  // the module compiled and started, before the game's own start-up
    firstFrameMs: null,
    audioBlocks: 0,  // blocks of sound played, for the tests
    audioState: () => (audio ? audio.state : 'none'),
    holdSound(hold) {
      soundHeld = hold;
      followSound();
    },
    audioPath: () => audioPath,  // 'worklet' or 'scriptProcessor', once sound started
    picture,  // for the tests: what the game handed over
    pictureRect,
    aspect() {
      const view = viewportSize();
      return view.width / view.height;
    },
    // `boxes`: x, y, width, height of each part that changed; only those reach the canvases.
    present(image, boxes) {
      let all = !boxes;
      if (picture.width !== image.width || picture.height !== image.height) {
        picture.width = image.width;
        picture.height = image.height;
        all = true;
      }
      if (all) pictureContext.putImageData(image, 0, 0);
      else
        for (let i = 0; i + 3 < boxes.length; i += 4)
          pictureContext.putImageData(image, 0, 0, boxes[i], boxes[i + 1], boxes[i + 2], boxes[i + 3]);
      if (all) layout();
      else if (!direct) drawBoxes(boxes);
      if (this.firstFrameMs === null) {
        this.firstFrameMs = performance.now();
        loading.classList.add('hidden');
        registerServiceWorker();
      }
    },
    setFillScaling(on) {
      if (fillScaling === on) return;
      fillScaling = on;
      layout();
    },
    canFullscreen: () => fullscreenAvailable,
    inFullscreen: () => inFullscreen(),
    fullscreenPending: () => fullscreenPending,
    askFullscreen: (on) => (on ? enterFullscreen() : leaveFullscreen()),
    padSeen: () => padSeen,
    listenForPads: (on) => listenForPads(on),
    listeningForPads: () => listeningForPads,  // for the tests
  };

  for (const type of ['resize', 'orientationchange', 'fullscreenchange', 'webkitfullscreenchange'])
    window.addEventListener(type, () => {
      requestLayout();
      updateFullscreenButton();
    });
  if (window.visualViewport) window.visualViewport.addEventListener('resize', requestLayout);

  // --- Pointer and touch ---------------------------------------------------------------------

  // Framebuffer pixels; a press in the black bars lands outside the picture, as on the desktop.
  function sendPointer(phase, event) {
    if (!ready) return;
    const rect = pictureRect();
    const x = ((event.clientX - rect.left) * picture.width) / rect.width;
    const y = ((event.clientY - rect.top) * picture.height) / rect.height;
    const id = event.pointerType === 'mouse' ? -1 : event.pointerId & 0x3fffffff;
    Module._kw_web_pointer(phase, id, x, y);
  }

  stage.addEventListener('pointerdown', (event) => {
    if (fullscreenButton.contains(event.target)) return;
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    try {
      stage.setPointerCapture(event.pointerId);
    } catch (e) {
      // a pointer that is already gone cannot be captured; its events still come
    }
    sendPointer(0, event);
    event.preventDefault();
  });
  stage.addEventListener('pointermove', (event) => sendPointer(1, event));
  stage.addEventListener('pointerup', (event) => {
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    sendPointer(2, event);
  });
  stage.addEventListener('pointercancel', (event) => sendPointer(2, event));
  // Keys reach the game through html5.h; the loop hears of them here, to answer on the next
  // display frame rather than its idle timer.
  window.addEventListener('keydown', () => ready && Module._kw_web_wake(), { capture: true });
  // Pasted text goes to the game (a share code in the editor). Beyond any code's length it is
  // cut, so the copy on the stack stays small; the game refuses what is too long anyway.
  document.addEventListener('paste', (event) => {
    const text = event.clipboardData ? event.clipboardData.getData('text') : '';
    if (!ready || !text) return;
    Module.ccall('kw_web_paste', null, ['string'], [text.slice(0, 1024)]);
    event.preventDefault();
  });
  // A long press is the rewind, never a context menu; a double tap never zooms.
  for (const type of ['contextmenu', 'dblclick', 'selectstart', 'gesturestart'])
    document.addEventListener(type, (event) => event.preventDefault());
  document.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });

  // --- Sound ---------------------------------------------------------------------------------

  // Browsers start sound only from a tap or a key; until then the game keeps time by itself.
  // In a secure context the sound plays through an AudioWorklet, off the page's thread, fed
  // blocks the game makes here; elsewhere (plain http) through a ScriptProcessorNode.
  const AudioContextType = window.AudioContext || window.webkitAudioContext;
  const audioBlock = 1024;
  const blocksAhead = 2;  // queued in the worklet: about 43 ms at 48 kHz, as the processor's double buffer
  let audio = null;
  let audioNode = null;  // held, so that no browser collects the node while it plays
  let audioPath = null;
  // The game has had nothing audible for a while: a running context costs the page about as much
  // as a still level, even playing silence, so it sleeps until there is something to hear.
  let soundHeld = false;
  let refillSound = null;  // replaces what the worklet holds with fresh blocks

  // Runs the context when it should run: started, not held by the game, the tab shown.
  function followSound() {
    if (!audio) return;
    if (soundHeld || document.hidden) {
      audio.suspend().catch(() => {});
    } else if (audio.state !== 'running') {
      // What was queued when the sound stopped is old: the next sound should not wait behind it.
      if (refillSound) refillSound();
      audio.resume().catch(() => {});
    }
  }

  // One block of the game's sound, in `out` or a new array.
  function soundBlock(frames, rate, out = new Float32Array(frames)) {
    const pointer = Module._kw_web_audio(frames, rate);
    if (pointer) out.set(Module.HEAPF32.subarray(pointer >> 2, (pointer >> 2) + frames));
    else out.fill(0);
    window.kwPage.audioBlocks += 1;
    return out;
  }

  function playThroughProcessor(sound) {
    const node = sound.createScriptProcessor(audioBlock, 0, 1);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      soundBlock(out.length, sound.sampleRate, out);
    };
    node.connect(sound.destination);
    audioNode = node;
    audioPath = 'scriptProcessor';
  }

  // The worklet asks for a block each time it finished one (soundWorklet.js).
  async function playThroughWorklet(sound) {
    await sound.audioWorklet.addModule('soundWorklet.js');
    const node = new AudioWorkletNode(sound, 'kw-sound', { numberOfInputs: 0, outputChannelCount: [1] });
    const send = () => {
      const block = soundBlock(audioBlock, sound.sampleRate);
      node.port.postMessage(block, [block.buffer]);
    };
    node.port.onmessage = send;
    refillSound = () => {
      node.port.postMessage('flush');
      for (let i = 0; i < blocksAhead; ++i) send();
    };
    for (let i = 0; i < blocksAhead; ++i) send();
    node.connect(sound.destination);
    audioNode = node;
    audioPath = 'worklet';
  }

  function createAudio() {
    let created;
    try {
      created = new AudioContextType({ sampleRate: 48000, latencyHint: 'interactive' });
    } catch (e) {
      created = new AudioContextType();
    }
    if (window.isSecureContext && created.audioWorklet && window.AudioWorkletNode)
      playThroughWorklet(created).catch((e) => {
        console.warn(`kestawenna: sound through the older path (${e.message})`);
        playThroughProcessor(created);
      });
    else playThroughProcessor(created);
    return created;
  }

  function startAudio() {
    if (!ready || !AudioContextType || document.hidden) return;
    try {
      if (!audio) audio = createAudio();  // on a tap or a key, even while held: browsers want one
      followSound();
    } catch (e) {
      console.warn(`kestawenna: no sound (${e.message})`);
    }
  }

  for (const type of ['pointerup', 'touchend', 'keydown', 'click'])
    window.addEventListener(type, startAudio, { capture: true });
  document.addEventListener('visibilitychange', followSound);

  // --- Game pads ---------------------------------------------------------------------------

  // Once a page reads the game pads, or listens for one, the browser polls for pads many times a
  // second for as long as it does: on a still level that costs about as much as the game itself.
  // So the game reads pads only after one has announced itself (a pad does at its first press
  // while the page listens), and while a level stands still with no pad seen, the game tells the
  // page to stop listening until input or motion comes back.
  let padSeen = false;
  let listeningForPads = false;

  function padConnected() {
    padSeen = true;
    listenForPads(false);  // reading the pads keeps the browser polling from now on
  }

  function listenForPads(on) {
    on = on && !padSeen;
    if (on === listeningForPads) return;
    listeningForPads = on;
    if (on) window.addEventListener('gamepadconnected', padConnected);
    else window.removeEventListener('gamepadconnected', padConnected);
  }
  listenForPads(true);

  // --- Full screen ---------------------------------------------------------------------------

  const fullscreenAvailable = !!(document.fullscreenEnabled || document.webkitFullscreenEnabled);

  const installedFullscreen = window.matchMedia('(display-mode: fullscreen)');  // an installed app's own

  function inFullscreen() {
    return !!(document.fullscreenElement || document.webkitFullscreenElement) ||
      installedFullscreen.matches;
  }

  function updateFullscreenButton() {
    fullscreenButton.classList.toggle('hidden', !fullscreenAvailable || inFullscreen());
  }

  // In the widest black bar beside the picture where it fits; where none does, over the
  // picture's top right corner at most one tile large, on the side of the level's panel, whose
  // corner holds no part of the play field.
  const buttonSize = 36;
  const buttonMargin = 6;
  const tilePixels = 16;
  function placeFullscreenButton(view, ratio) {
    const rect = pictureRect();
    const bars = [
      { room: view.width - rect.left - rect.width, right: buttonMargin, top: Math.max(buttonMargin, rect.top) },
      { room: rect.top, right: Math.max(buttonMargin, view.width - rect.left - rect.width), top: buttonMargin },
      { room: view.height - rect.top - rect.height, right: Math.max(buttonMargin, view.width - rect.left - rect.width),
        top: view.height - buttonMargin - buttonSize },
      { room: rect.left, right: view.width - rect.left + buttonMargin, top: Math.max(buttonMargin, rect.top) },
    ];
    const roomy = bars.filter((bar) => bar.room >= buttonSize + 2 * buttonMargin).sort((p, q) => q.room - p.room)[0];
    let size = buttonSize;
    let place = roomy;
    if (!place) {
      size = Math.min(buttonSize, (tilePixels * placement.scale) / ratio);
      place = { right: view.width - rect.left - rect.width, top: rect.top };
    }
    Object.assign(fullscreenButton.style, { width: `${size}px`, height: `${size}px`, right: `${place.right}px`, top: `${place.top}px` });
  }

  let fullscreenPending = false;  // asked, not answered yet

  function settle(asked) {
    fullscreenPending = true;
    Promise.resolve(asked)
      .catch(() => {})  // refused or unsupported: the page stays as it is
      .finally(() => {
        fullscreenPending = false;
      });
  }

  function enterFullscreen() {
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request || inFullscreen()) return;
    settle(Promise.resolve(request.call(root, { navigationUI: 'hide' }))
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => {}));  // a turn that cannot be locked still leaves the page full screen
  }

  function leaveFullscreen() {
    const exit = document.exitFullscreen || document.webkitExitFullscreen;
    if (exit && (document.fullscreenElement || document.webkitFullscreenElement)) settle(exit.call(document));
  }

  fullscreenButton.addEventListener('click', () => {
    fullscreenButton.blur();  // Space and Enter belong to the game
    enterFullscreen();
  });
  updateFullscreenButton();
  layout();

  // --- Offline -------------------------------------------------------------------------------

  let serviceWorkerAsked = false;
  // After the first picture, so that caching the game never delays it.
  function registerServiceWorker() {
    if (serviceWorkerAsked || !('serviceWorker' in navigator) || !window.isSecureContext) return;
    serviceWorkerAsked = true;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn(`kestawenna: no offline play (${e.message})`));
  }

  // --- The module ----------------------------------------------------------------------------

  // "?seed=5&level=3&set=gfx_style=0" gives the game --seed 5 --level 3 --set gfx_style=0; "record=NAME"
  // keeps every input for the console hook kw_web_recording.
  function argumentsFromQuery() {
    const args = [];
    for (const [name, value] of new URLSearchParams(window.location.search))
      if (['seed', 'level', 'set', 'record'].includes(name)) args.push(`--${name}`, value);
    return args;
  }

  if (typeof WebAssembly !== 'object') {
    fail('This browser cannot run the game: it has no WebAssembly.');
    return;
  }

  window.Module = {
    arguments: argumentsFromQuery(),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onRuntimeInitialized: () => {
      ready = true;
      window.kwPage.runtimeReadyMs = performance.now();
    },
    onAbort: (what) => fail(`The game stopped (${what}). Reload the page to play again.`),
  };
  // An uncaught error inside the game's loop ends the loop: say so instead of freezing silently.
  window.addEventListener('error', (event) => {
    if (event.filename && event.filename.endsWith('kestawenna.js')) fail(`The game stopped (${event.message}). Reload the page to play again.`);
  });
  const script = document.createElement('script');
  script.src = 'kestawenna.js';
  script.onerror = () => fail('The game could not be loaded. Check the connection and reload the page.');
  document.body.appendChild(script);
})();
