// The page around the game: it loads the WebAssembly module, shows each picture the game hands
// over on a canvas of the picture's own size scaled crisply to the screen, sends pointer and
// touch input, plays the game's sound, and makes the game installable and playable offline.
'use strict';

(() => {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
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

  // The largest whole number of device pixels per picture pixel that fits, centred on whole
  // device pixels; only a screen smaller than the picture gets a fractional scale.
  function layout() {
    const width = window.innerWidth;
    const height = window.innerHeight;
    const ratio = window.devicePixelRatio || 1;
    const fit = Math.min((width * ratio) / canvas.width, (height * ratio) / canvas.height);
    const scale = fit >= 1 ? Math.floor(fit) : fit;
    const deviceWidth = Math.round(canvas.width * scale);
    const deviceHeight = Math.round(canvas.height * scale);
    const left = Math.floor((width * ratio - deviceWidth) / 2) / ratio;
    const top = Math.floor((height * ratio - deviceHeight) / 2) / ratio;
    canvas.style.width = `${deviceWidth / ratio}px`;
    canvas.style.height = `${deviceHeight / ratio}px`;
    canvas.style.left = `${left}px`;
    canvas.style.top = `${top}px`;
    document.body.classList.toggle('portrait', height > width);
    turnHint.style.top = `${top + deviceHeight / ratio + 24}px`;
  }

  // Called by the game (webBackend.cpp).
  window.kwPage = {
    runtimeReadyMs: null,  // the module compiled and started, before the game's own start-up
    firstFrameMs: null,
    audioBlocks: 0,  // blocks of sound played, for the tests
    audioState: () => (audio ? audio.state : 'none'),
    aspect() {
      return window.innerWidth / window.innerHeight;
    },
    // `boxes`: x, y, width, height of each part that changed; only those reach the canvas.
    present(image, boxes) {
      let all = false;
      if (canvas.width !== image.width || canvas.height !== image.height) {
        canvas.width = image.width;
        canvas.height = image.height;
        layout();
        all = true;
      }
      if (all || !boxes) context.putImageData(image, 0, 0);
      else
        for (let i = 0; i + 3 < boxes.length; i += 4)
          context.putImageData(image, 0, 0, boxes[i], boxes[i + 1], boxes[i + 2], boxes[i + 3]);
      if (this.firstFrameMs === null) {
        this.firstFrameMs = performance.now();
        loading.classList.add('hidden');
        registerServiceWorker();
      }
    },
  };

  for (const type of ['resize', 'orientationchange', 'fullscreenchange', 'webkitfullscreenchange'])
    window.addEventListener(type, () => {
      layout();
      updateFullscreenButton();
    });
  if (window.visualViewport) window.visualViewport.addEventListener('resize', layout);
  layout();

  // --- Pointer and touch ---------------------------------------------------------------------

  // Framebuffer pixels; a press in the black bars lands outside the picture, as on the desktop.
  function sendPointer(phase, event) {
    if (!ready) return;
    const rect = canvas.getBoundingClientRect();
    const x = ((event.clientX - rect.left) * canvas.width) / rect.width;
    const y = ((event.clientY - rect.top) * canvas.height) / rect.height;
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
  // A long press is the rewind, never a context menu; a double tap never zooms.
  for (const type of ['contextmenu', 'dblclick', 'selectstart', 'gesturestart'])
    document.addEventListener(type, (event) => event.preventDefault());
  document.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });

  // --- Sound ---------------------------------------------------------------------------------

  // Browsers start sound only from a tap or a key; until then the game keeps time by itself.
  const AudioContextType = window.AudioContext || window.webkitAudioContext;
  const audioBlock = 1024;
  let audio = null;
  let audioNode = null;  // held, so that no browser collects the node while it plays

  function createAudio() {
    let created;
    try {
      created = new AudioContextType({ sampleRate: 48000, latencyHint: 'interactive' });
    } catch (e) {
      created = new AudioContextType();
    }
    const node = created.createScriptProcessor(audioBlock, 0, 1);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      const pointer = Module._kw_web_audio(out.length, created.sampleRate);
      if (pointer) out.set(Module.HEAPF32.subarray(pointer >> 2, (pointer >> 2) + out.length));
      else out.fill(0);
      window.kwPage.audioBlocks += 1;
    };
    node.connect(created.destination);
    audioNode = node;
    return created;
  }

  function startAudio() {
    if (!ready || !AudioContextType || document.hidden) return;
    try {
      if (!audio) audio = createAudio();
      if (audio.state !== 'running') audio.resume().catch(() => {});
    } catch (e) {
      console.warn(`kestawenna: no sound (${e.message})`);
    }
  }

  for (const type of ['pointerup', 'touchend', 'keydown', 'click'])
    window.addEventListener(type, startAudio, { capture: true });
  document.addEventListener('visibilitychange', () => {
    if (!audio) return;
    if (document.hidden) audio.suspend().catch(() => {});
    else audio.resume().catch(() => {});
  });

  // --- Full screen ---------------------------------------------------------------------------

  const fullscreenAvailable = !!(document.fullscreenEnabled || document.webkitFullscreenEnabled);

  function inFullscreen() {
    return !!(document.fullscreenElement || document.webkitFullscreenElement) ||
      window.matchMedia('(display-mode: fullscreen)').matches;
  }

  function updateFullscreenButton() {
    fullscreenButton.classList.toggle('hidden', !fullscreenAvailable || inFullscreen());
  }

  fullscreenButton.addEventListener('click', () => {
    fullscreenButton.blur();  // Space and Enter belong to the game
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) return;
    Promise.resolve(request.call(root, { navigationUI: 'hide' }))
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => {});  // refused or unsupported: the page stays as it is
  });
  updateFullscreenButton();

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
