// The page's side of the calculator: starts the program (norvek.js and
// norvek.wasm, built from the same C++ as the native program), and gives it
// what a back end needs of the browser — the canvas, the keyboard, the bell
// and the storage — and a place beside the canvas for the analysis of each
// loop it computes. Everything stays in this page: after the first load
// nothing more is fetched, and nothing is ever sent.
'use strict';

(() => {
  const kPageWidth = 640;
  const kPageHeight = 480;
  const kFileName = 'norvek1.dat';
  const kFilePath = '/norvek/' + kFileName;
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
  const analysis = {
    panel: document.getElementById('analysis'),
    message: document.getElementById('analysis-message'),
    table: document.getElementById('analysis-table'),
    bode: document.getElementById('analysis-bode'),
    step: document.getElementById('analysis-step'),
  };
  const kAnalysisWaiting = analysis.message.textContent;

  // Figures the browser tests read: load to first frame, key to canvas
  // updated and key to analysis shown, in milliseconds; the count of
  // analyses shown.
  const metrics = { firstFrame: null, keyToFrame: [], frames: 0, keyToAnalysis: [], analyses: 0 };
  window.norvekMetrics = metrics;

  function say(text) {
    statusLine.textContent = text;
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
        metrics.keyToFrame.push(now - this.keySentAt);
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

    // The analysis after a computation, as JSON: {message, table, bode,
    // step}, the table as `norvek analyze` prints it, the plots as SVG text.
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

    // From the page's keydown listener.
    queueKey(text, timeStamp) {
      if (!this.running) return;
      this.events.push(text);
      if (this.keySentAt === null) this.keySentAt = timeStamp;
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

  function showAnalysisPanel({ message, table, bode, step }) {
    analysis.message.textContent = message;
    analysis.table.textContent = table;
    showPlot(analysis.bode, bode);
    showPlot(analysis.step, step);
  }

  function clearAnalysisPanel() {
    showAnalysisPanel({ message: kAnalysisWaiting, table: '', bode: '', step: '' });
  }

  // The running program's files (emscripten's FS), null before it starts;
  // also for the browser tests.
  function runningFiles() {
    return current !== null && current.module !== null ? current.module.FS : null;
  }
  window.norvekFiles = runningFiles;

  async function start() {
    restartButton.hidden = true;
    clearAnalysisPanel();
    const session = new Session();
    current = session;
    say('');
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
    canvas.focus();
  }

  // --- The keyboard: every keydown goes to the program, which maps it to the
  // PC's codes. The browser keeps only the keys it must have for itself.
  function passedToBrowser(event) {
    return event.metaKey || event.key === 'F5' || event.key === 'F11' || event.key === 'F12';
  }

  function eventText(event) {
    const modifiers = (event.shiftKey ? 'S' : '') + (event.ctrlKey ? 'C' : '') +
                      (event.altKey ? 'A' : '') + (event.getModifierState('AltGraph') ? 'G' : '');
    return modifiers + '\t' + event.code + '\t' + event.key;
  }

  document.addEventListener('keydown', (event) => {
    const target = event.target;
    if (target instanceof HTMLButtonElement || target instanceof HTMLInputElement) return;
    if (event.isComposing || passedToBrowser(event)) return;
    event.preventDefault();
    startAudio();
    if (current !== null) current.queueKey(eventText(event), event.timeStamp);
  });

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

  // --- The scale: the largest whole number of device pixels per page pixel
  // that fits beside the analysis panel; where not even 1 does, the panel
  // goes under the calculator, which then has the whole width.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const column = canvas.parentElement;
    const main = column.parentElement;
    const besides = column.offsetHeight - canvas.offsetHeight;
    const mainStyle = getComputedStyle(main);
    const fullWidth = window.innerWidth - parseFloat(mainStyle.paddingLeft) -
                      parseFloat(mainStyle.paddingRight);
    const height = (window.innerHeight - besides) * ratio;
    const scaleFor = (width) => Math.floor(Math.min(width * ratio / kPageWidth, height / kPageHeight));
    const besidePanel = scaleFor(fullWidth - analysis.panel.offsetWidth - parseFloat(mainStyle.columnGap));
    const scale = besidePanel >= 1 ? besidePanel : Math.max(1, scaleFor(fullWidth));
    canvas.style.width = (kPageWidth * scale) / ratio + 'px';
    canvas.style.height = (kPageHeight * scale) / ratio + 'px';
    canvas.dataset.scale = String(scale);
  }
  window.addEventListener('resize', fitCanvas);
  fitCanvas();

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
    canvas.focus();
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
    files.writeFile(kFilePath, new Uint8Array(await file.arrayBuffer()));
    await new Promise((resolve) => files.syncfs(false, () => resolve()));
    // The run reads its inputs at the start: a new one takes the file.
    await start();
    say('Loaded ' + file.name + '.');
  });

  restartButton.addEventListener('click', () => start());

  window.addEventListener('error', (event) => say('Error: ' + event.message));
  window.addEventListener('unhandledrejection', (event) => say('Error: ' + event.reason));

  start();
})();
