// The page's side of the calculator: starts the program (norvek.js and
// norvek.wasm, built from the same C++ as the native program), and gives it
// what a back end needs of the browser — the canvas, the keyboard, a key pad
// for touch, the bell and the storage — and a place beside the canvas for
// the analysis of each loop it computes. Everything stays in this page:
// after the first load nothing more is fetched (a service worker keeps the
// files for a reload without the server), and nothing is ever sent.
'use strict';

(() => {
  const kPageWidth = 640;
  const kPageHeight = 480;
  const kGridColumns = 80;
  const kGridRows = 30;
  const kFileName = 'norvek1.dat';
  const kFilePath = '/norvek/' + kFileName;
  // Where an upload is put for the parameter-file reader's check: outside
  // the stored folder, so that nothing stored changes before it passes.
  const kUploadCheckPath = '/upload-check.dat';
  // A parameter file is a line of ten numbers; anything this big is not one.
  const kLargestUpload = 64 * 1024;
  // The bell as the window's: a short 800 Hz square wave, faded in and out.
  const kBellFrequency = 800;
  const kBellSeconds = 0.1;
  const kBellFadeSeconds = 0.005;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(kPageWidth, kPageHeight);
  const statusLine = document.getElementById('status');
  const restartButton = document.getElementById('restart');
  const uploadInput = document.getElementById('upload-file');
  const keypad = document.getElementById('keypad');
  const keypadToggle = document.getElementById('keypad-toggle');
  const analysis = {
    panel: document.getElementById('analysis'),
    message: document.getElementById('analysis-message'),
    table: document.getElementById('analysis-table'),
    bode: document.getElementById('analysis-bode'),
    step: document.getElementById('analysis-step'),
    noise: document.getElementById('analysis-noise'),
    noiseMessage: document.getElementById('noise-message'),
  };
  const noiseForm = document.getElementById('noise-form');
  // Where the noise form's entries are kept between visits.
  const kNoiseStorageKey = 'norvek.noise';
  const kAnalysisWaiting = analysis.message.textContent;

  // Figures the browser tests read: load to first frame, key to canvas
  // updated, tap (on the pad or the canvas) to canvas updated and key to
  // analysis shown, in milliseconds; the count of analyses shown.
  const metrics = {
    firstFrame: null, keyToFrame: [], tapToFrame: [], frames: 0, keyToAnalysis: [], analyses: 0,
  };
  window.norvekMetrics = metrics;

  // The status line shows two lines of a longer text; its title the whole.
  function say(text) {
    statusLine.textContent = text;
    statusLine.title = text;
  }

  // One run of the program: a fresh instance of the module, with its own
  // key queue. "Start again" and an upload drop the old one, which waits
  // for a key that never comes and is collected with its memory.
  class Session {
    constructor() {
      this.events = [];
      this.wake = null;
      this.module = null;
      this.running = true;
      this.keySentAt = null;
      this.keyWasTap = false;
      this.analysisKeyAt = null;
    }

    // The calls of the C++ back end (canvas_backend.cpp, canvas_main.cpp).
    takeKeyEvent() {
      return this.events.length > 0 ? this.events.shift() : null;
    }

    keyEventQueued() {
      if (this.events.length > 0) return Promise.resolve();
      return new Promise((resolve) => {
        this.wake = resolve;
      });
    }

    show(rgba) {
      if (this !== current) return;
      image.data.set(rgba);
      context.putImageData(image, 0, 0);
      const now = performance.now();
      metrics.frames += 1;
      if (metrics.firstFrame === null) metrics.firstFrame = now;
      if (this.keySentAt !== null) {
        (this.keyWasTap ? metrics.tapToFrame : metrics.keyToFrame).push(now - this.keySentAt);
        this.keySentAt = null;
      }
    }

    bell() {
      if (this === current) ringBell();
    }

    // After the next paint: a frame, then a task. A hidden page paints
    // nothing and waits for nothing.
    painted() {
      if (document.hidden) return Promise.resolve();
      return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    }

    // The noise form's entries, as the program reads them.
    noiseForm() {
      return noiseFormText();
    }

    // The analysis after a computation, as JSON: {message, table, bode,
    // step, noise, noiseMessage}, the table as `norvek analyze` prints it,
    // the plots as SVG text.
    showAnalysis(json) {
      if (this !== current) return;
      showAnalysisPanel(JSON.parse(json));
      metrics.analyses += 1;
      if (this.analysisKeyAt !== null) {
        metrics.keyToAnalysis.push(performance.now() - this.analysisKeyAt);
        this.analysisKeyAt = null;
      }
    }

    // Copies the files from the browser's storage into memory (populate),
    // or back; resolves either way.
    syncStorage(files, populate) {
      return new Promise((resolve) => {
        files.syncfs(populate, (error) => {
          if (this === current) {
            if (error) {
              say('The browser keeps no storage for this page (' + error + '): the inputs ' +
                  'last only for this visit; download them to keep them.');
            } else if (!populate) {
              say('The inputs are saved in this browser for the next visit.');
            }
          }
          resolve();
        });
      });
    }

    ended(status, report) {
      this.running = false;
      if (this !== current) return;
      restartButton.hidden = false;
      if (status !== 0) {
        say(report.trim() || 'The calculator ended with status ' + status + '.');
      } else if (!statusLine.textContent.startsWith('The inputs are saved')) {
        say('The calculator has ended.');
      }
      restartButton.focus();
    }

    // A key event in the text form of parseDomKeyEvent (dom_keys.h), from
    // the canvas's keydown listener, the key pad or a tap on an input line.
    queueKey(text, timeStamp, tap = false) {
      if (!this.running) return;
      this.events.push(text);
      if (this.keySentAt === null) {
        this.keySentAt = timeStamp;
        this.keyWasTap = tap;
      }
      if (this.analysisKeyAt === null) this.analysisKeyAt = timeStamp;
      if (this.wake !== null) {
        const wake = this.wake;
        this.wake = null;
        wake();
      }
    }
  }

  let current = null;
  let wasmBinary = null;

  // --- The analysis panel. The plots are images of the program's own SVG
  // text, from data URLs: nothing is fetched, and an image runs no script.
  function showPlot(image, svg) {
    image.hidden = svg === '';
    image.src = svg === '' ? '' : 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg);
  }

  function showAnalysisPanel({ message, table, bode, step, noise = '', noiseMessage = '' }) {
    analysis.message.textContent = message;
    analysis.table.textContent = table;
    showPlot(analysis.bode, bode);
    showPlot(analysis.step, step);
    showPlot(analysis.noise, noise);
    analysis.noiseMessage.textContent = noiseMessage;
  }

  function clearAnalysisPanel() {
    showAnalysisPanel({ message: kAnalysisWaiting, table: '', bode: '', step: '' });
  }

  // --- The noise form: "name=value" lines for the program, kept in the
  // browser's storage (a browser that keeps none just forgets them). A
  // change shows the last loop's analysis again.
  function noiseFormText() {
    return [...noiseForm.elements]
      .filter((input) => input.name)
      .map((input) => input.name + '=' + input.value.replace(/[\r\n]/g, ' ').trim())
      .join('\n');
  }

  function keepNoiseForm() {
    const entries = {};
    for (const input of noiseForm.elements) if (input.name) entries[input.name] = input.value;
    try {
      localStorage.setItem(kNoiseStorageKey, JSON.stringify(entries));
    } catch (error) {
      console.warn('The noise form is not kept: ' + error);
    }
  }

  function restoreNoiseForm() {
    let entries = {};
    try {
      entries = JSON.parse(localStorage.getItem(kNoiseStorageKey) || '{}') || {};
    } catch (error) {
      console.warn('The kept noise form is not read: ' + error);
    }
    for (const input of noiseForm.elements) {
      if (input.name && typeof entries[input.name] === 'string') input.value = entries[input.name];
    }
  }

  noiseForm.addEventListener('change', () => {
    keepNoiseForm();
    const module = current !== null && current.running ? current.module : null;
    if (module !== null) module._norvekShowAnalysisAgain();
  });
  // Enter in a field is a change, not a submission that reloads the page.
  noiseForm.addEventListener('submit', (event) => event.preventDefault());
  restoreNoiseForm();

  // The running program's files (emscripten's FS), null before it starts;
  // also for the browser tests.
  function runningFiles() {
    return current !== null && current.module !== null ? current.module.FS : null;
  }
  window.norvekFiles = runningFiles;

  // Between keys, while the run waits: which entry key a tap at text cell
  // (row, column) stands for (0 for none), and why a parameter file cannot
  // be loaded ('' when it can). See page_main.cpp.
  function entryKeyAt(row, column) {
    const module = current !== null && current.running ? current.module : null;
    return module === null ? 0 : module._norvekEntryKeyAt(row, column);
  }

  function parameterFileProblem(module, path) {
    const text = module.allocateUTF8(path);
    try {
      return module.UTF8ToString(module._norvekParameterFileProblem(text));
    } finally {
      module._free(text);
    }
  }

  async function start() {
    restartButton.hidden = true;
    clearAnalysisPanel();
    const session = new Session();
    current = session;
    say('');
    // Opened from the disk, the page may not fetch its WebAssembly.
    if (location.protocol === 'file:') {
      session.running = false;
      say('This page must be served, not opened as a file: run scripts/web.sh in the ' +
          'source folder and open http://127.0.0.1:8080/ (any static server of ' +
          'build/web/site will do).');
      return;
    }
    try {
      // Fetched once: every later start takes the same bytes.
      if (wasmBinary === null) {
        const response = await fetch('norvek.wasm');
        if (!response.ok) throw new Error('norvek.wasm: ' + response.status + ' ' + response.statusText);
        wasmBinary = await response.arrayBuffer();
      }
      session.module = await createNorvek({
        norvekHost: session,
        wasmBinary,
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
      });
    } catch (error) {
      session.running = false;
      say('The calculator could not start: ' + error);
      restartButton.hidden = false;
      console.error(error);
      return;
    }
    focusScreen();
  }

  function focusScreen() {
    canvas.focus({ preventScroll: true });
  }

  // --- The keyboard: while the canvas has the focus, each keydown goes to
  // the program, which maps it to the PC's codes. The browser keeps the keys
  // it must have for itself, and Tab, which leaves the canvas for the
  // page's controls. Elsewhere the page is a page: Tab, copying and the
  // scroll keys are the browser's.
  function passedToBrowser(event) {
    const tab = event.key === 'Tab' && !event.ctrlKey && !event.altKey;
    return tab || event.metaKey || event.key === 'F5' || event.key === 'F11' ||
           event.key === 'F12';
  }

  function eventText(event) {
    const modifiers = (event.shiftKey ? 'S' : '') + (event.ctrlKey ? 'C' : '') +
                      (event.altKey ? 'A' : '') + (event.getModifierState('AltGraph') ? 'G' : '');
    return modifiers + '\t' + event.code + '\t' + event.key;
  }

  canvas.addEventListener('keydown', (event) => {
    if (event.isComposing || passedToBrowser(event)) return;
    event.preventDefault();
    startAudio();
    if (current !== null) current.queueKey(eventText(event), event.timeStamp);
  });

  // --- Touch. The key pad's keys are keydown events without a place on the
  // keyboard, mapped by the same key table; a tap on an input line of the
  // screen is that value's number key. A tap is timed from the finger's
  // touch.
  let pressedAt = null;
  const pressTime = (event) => {
    const at = pressedAt ?? event.timeStamp;
    pressedAt = null;
    return at;
  };
  keypad.addEventListener('pointerdown', (event) => { pressedAt = event.timeStamp; });
  canvas.addEventListener('pointerdown', (event) => { pressedAt = event.timeStamp; });

  keypad.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-key]');
    if (button === null) return;
    startAudio();
    if (current !== null) current.queueKey('\t\t' + button.dataset.key, pressTime(event), true);
    // Pressed by a finger or the mouse, the keyboard's keys stay the screen's.
    if (event.detail !== 0) focusScreen();
  });

  canvas.addEventListener('click', (event) => {
    focusScreen();
    const box = canvas.getBoundingClientRect();
    const column = Math.floor(((event.clientX - box.left) / box.width) * kGridColumns) + 1;
    const row = Math.floor(((event.clientY - box.top) / box.height) * kGridRows) + 1;
    const key = entryKeyAt(row, column);
    const at = pressTime(event);
    if (key !== 0) current.queueKey('\t\t' + String.fromCharCode(key), at, true);
  });

  // Shown at once where the main pointer is a finger; elsewhere behind the
  // toggle.
  function showKeypad(shown) {
    keypad.hidden = !shown;
    keypadToggle.setAttribute('aria-pressed', String(shown));
    fitCanvas();
  }
  keypadToggle.addEventListener('click', () => showKeypad(keypad.hidden));

  // --- The bell. Browsers allow sound only after the user has done
  // something: the context is made at the first key.
  let audio = null;

  function startAudio() {
    if (audio !== null || typeof AudioContext === 'undefined') return;
    audio = new AudioContext();
  }

  function ringBell() {
    if (audio === null) return;
    if (audio.state === 'suspended') audio.resume();
    const at = audio.currentTime;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = kBellFrequency;
    gain.gain.setValueAtTime(0, at);
    gain.gain.linearRampToValueAtTime(0.2, at + kBellFadeSeconds);
    gain.gain.setValueAtTime(0.2, at + kBellSeconds - kBellFadeSeconds);
    gain.gain.linearRampToValueAtTime(0, at + kBellSeconds);
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(at);
    oscillator.stop(at + kBellSeconds);
  }

  // --- The scale. The canvas takes the width the page has for it (beside
  // the analysis panel where 640 CSS pixels fit there, else the page's whole
  // width, the panel under it) and, where that allows, the height the
  // window has beside the controls, though never less than one CSS pixel a
  // page pixel for the height's sake. Within that: a whole number of device
  // pixels per page pixel, each page pixel a sharp square, unless that would
  // lose more than a quarter of the size (a phone's 1.75), then the exact
  // fit. The width is that of the page's main box, which the canvas's own
  // size cannot widen (nor does the scroll bar's gutter count).
  const kLargestLoss = 0.75;

  function pixelsPerPagePixel(fit) {
    const whole = Math.floor(fit);
    return whole >= 1 && whole >= kLargestLoss * fit ? whole : fit;
  }

  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const column = canvas.parentElement;
    const main = column.parentElement;
    const mainStyle = getComputedStyle(main);
    const padding = parseFloat(mainStyle.paddingLeft) + parseFloat(mainStyle.paddingRight);
    const fullWidth = main.clientWidth - padding;
    const panelWidth = parseFloat(getComputedStyle(analysis.panel).flexBasis) +
                       parseFloat(mainStyle.columnGap);
    const beside = fullWidth - panelWidth >= kPageWidth;
    const width = beside ? fullWidth - panelWidth : fullWidth;
    // What must stay in view under the canvas: the key pad, the controls
    // and the status line.
    const below = [keypad, document.getElementById('controls'), statusLine]
      .filter((element) => !element.hidden)
      .reduce((sum, element) => sum + element.offsetHeight + parseFloat(getComputedStyle(column).rowGap), 0);
    const height = window.innerHeight - parseFloat(mainStyle.paddingTop) * 2 - below;
    const widthFit = (width * ratio) / kPageWidth;
    const heightFit = Math.max((height * ratio) / kPageHeight, Math.min(widthFit, ratio));
    const scale = pixelsPerPagePixel(Math.min(widthFit, heightFit));
    const devicePixels = Math.floor(kPageWidth * scale);
    const cssWidth = devicePixels / ratio;
    main.dataset.layout = beside ? 'beside' : 'stacked';
    column.style.width = cssWidth + 'px';
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = (devicePixels * kPageHeight) / kPageWidth / ratio + 'px';
    canvas.dataset.scale = String(Math.round(scale * 1000) / 1000);
    // Centred, the canvas may start between two device pixels, and every
    // page pixel would then straddle one: it is moved onto the nearest.
    canvas.style.left = '0px';
    const left = (canvas.getBoundingClientRect().left + window.scrollX) * ratio;
    canvas.style.left = (Math.round(left) - left) / ratio + 'px';
  }
  window.addEventListener('resize', fitCanvas);
  // A scroll bar that comes or goes changes the width without a resize.
  new ResizeObserver(() => fitCanvas()).observe(document.documentElement);
  showKeypad(matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0);

  // --- The parameter file to and from the user's disk.
  document.getElementById('download').addEventListener('click', () => {
    const files = runningFiles();
    if (files === null || !files.analyzePath(kFilePath).exists) {
      say('No inputs are saved yet: F7 saves them.');
    } else {
      const bytes = files.readFile(kFilePath);
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      link.download = kFileName;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 0);
    }
    focusScreen();
  });

  document.getElementById('upload').addEventListener('click', () => uploadInput.click());

  uploadInput.addEventListener('change', async () => {
    const file = uploadInput.files[0];
    uploadInput.value = '';
    if (file === undefined) return;
    if (file.size > kLargestUpload) {
      say(file.name + ' is ' + file.size + ' bytes: too big for a parameter file.');
      return;
    }
    const files = runningFiles();
    if (files === null) {
      say('The calculator has not started yet: try again in a moment.');
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    // Read as the calculator reads it before it replaces anything.
    files.writeFile(kUploadCheckPath, bytes);
    const problem = parameterFileProblem(current.module, kUploadCheckPath);
    files.unlink(kUploadCheckPath);
    if (problem !== '') {
      say(file.name + ' was not loaded: ' + problem + '. The stored inputs are as they were.');
      focusScreen();
      return;
    }
    files.writeFile(kFilePath, bytes);
    await new Promise((resolve) => files.syncfs(false, () => resolve()));
    // The run reads its inputs at the start: a new one takes the file.
    await start();
    say('Loaded ' + file.name + '.');
  });

  restartButton.addEventListener('click', () => start());

  window.addEventListener('error', (event) => say('Error: ' + event.message));
  window.addEventListener('unhandledrejection', (event) => say('Error: ' + event.reason));

  // The files kept for a reload without the server (norvek_sw.js); only a
  // served page has a worker.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('norvek_sw.js').catch((error) => {
      console.warn('No offline copy of the page: ' + error);
    });
  }

  focusScreen();
  start();
})();
