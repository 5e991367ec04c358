// The page's side of the browser build: the query as the game's options, one game per saved game
// (a Web Lock), the data directory on IndexedDB, what the page tells the game (input that wakes its
// loop, hidden and shown, the back button, the install offer), the stand-in text input for a
// phone's keyboard, the service worker, and the figures the browser test reads. Module is defined
// by shell.html.

// ?seed=7&renderer=software&demo  ->  --seed 7 --renderer software --demo; ?console opens the
// game's console to the page (twofold_console), for the browser test.
Module.twofoldConsole = new URLSearchParams(location.search).has('console');
Module.arguments = (function () {
  var args = [], query = new URLSearchParams(location.search);
  query.forEach(function (value, key) {
    if (key === 'seed' || key === 'renderer') args.push('--' + key, value);
    else if (key === 'demo') args.push('--demo');
  });
  // As on the desktop: WebGL that the browser rasterises on the CPU (SwiftShader, llvmpipe) draws
  // slower than SDL's software renderer, so that one is taken unless the query names one.
  if (!query.has('renderer') && webglOnTheCpu()) args.push('--renderer', 'software');
  return args;
})();

function webglOnTheCpu() {
  try {
    var gl = document.createElement('canvas').getContext('webgl');
    var info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    return !!info && /SwiftShader|llvmpipe|softpipe/i.test(gl.getParameter(info.UNMASKED_RENDERER_WEBGL));
  } catch (e) {
    return false;
  }
}

Module.setStatus = function (text) {
  var status = document.getElementById('twofold-status');
  if (status && !Module.twofoldStopped) status.textContent = text ? 'Loading…' : '';
};

Module.twofoldFailed = function (why) {
  Module.twofoldStopped = true;
  document.getElementById('twofold-status').textContent = 'The game cannot start here: ' + why;
};

Module.twofoldEnded = function () {
  Module.twofoldStopped = true;
  Module.twofoldRunning = false;
  document.getElementById('twofold-status').textContent = 'Saved. Reload the page to play again.';
};

// main() has started the game's loop.
Module.twofoldStarted = function () {
  Module.twofoldRunning = true;
  Module.twofoldSound();
  if (document.visibilityState === 'hidden') Module._twofold_page_shown(0);
  if (Module.twofoldInstallPrompt) Module._twofold_install_offered(1);
  Module.twofoldHistory.start();
};

// At rest the game's loop runs no passes: each input event brings the next one.
['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend', 'touchcancel',
 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'input', 'focus', 'blur', 'resize',
 'orientationchange'].forEach(function (type) {
  addEventListener(type, function () { if (Module.twofoldRunning) Module._twofold_wake(); }, { capture: true, passive: true });
});

// The sound output (SDL's audio context) runs only while the page is shown and the game has
// something to be heard; the game says when that changes. SDL resumes it at the first tap or key
// (browsers start it suspended), which a state change brings back here.
Module.twofoldAudible = false;
Module.twofoldSound = function (audible) {
  if (audible !== undefined) Module.twofoldAudible = !!audible;
  var output = Module.SDL2 && Module.SDL2.audioContext;
  if (!output) return;
  if (!output.onstatechange) output.onstatechange = function () { Module.twofoldSound(); };
  var wanted = Module.twofoldAudible && document.visibilityState === 'visible';
  if (wanted && output.state === 'suspended') output.resume();
  else if (!wanted && output.state === 'running') output.suspend();
};

// Hidden (another tab or app, the phone locked): the game loses its focus, which saves, and its
// passes and sound stop until it is shown again. A phone may end a hidden page without warning.
document.addEventListener('visibilitychange', function () {
  if (!Module.twofoldRunning) return;
  Module._twofold_page_shown(document.visibilityState === 'visible' ? 1 : 0);
  Module.twofoldSound();
});

// The back button (a phone's back key) is the game's back key: an entry of the page's own in the
// history takes it. Browsers skip entries a page adds before its player has touched it, so the
// entry comes with the first tap or key, which also asks for the portrait lock where the browser
// allows one (an installed app, full screen).
Module.twofoldHistory = (function () {
  var armed = false;
  function arm() {
    if (armed || !Module.twofoldRunning) return;
    armed = true;
    history.pushState({ twofold: 'game' }, '');
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(function () {});
  }
  ['pointerup', 'touchend', 'keyup'].forEach(function (type) { addEventListener(type, arm, true); });
  addEventListener('popstate', function (event) {
    if (!armed || !Module.twofoldRunning || (event.state && event.state.twofold)) return;
    armed = false;
    Module._twofold_back();
  });
  return {
    // A reload keeps the page's entry, still on top.
    start: function () { armed = !!(history.state && history.state.twofold); },
    // The game went on after its back key: the next back button comes to it too.
    taken: arm
  };
})();
Module.twofoldBackTaken = function () { Module.twofoldHistory.taken(); };

// The browser's install offer (kept by shell.html), asked from the game's settings panel.
Module.twofoldInstall = function () {
  var offer = Module.twofoldInstallPrompt;
  if (!offer) return;
  Module.twofoldInstallPrompt = null;
  offer.prompt();
  offer.userChoice.then(function (choice) { console.log('twofold: install ' + choice.outcome); }, function () {});
  // Not from inside the game's call that asked: its offer is withdrawn once that has returned.
  Promise.resolve().then(function () { if (Module.twofoldRunning) Module._twofold_install_offered(0); });
};
addEventListener('appinstalled', function () {
  Module.twofoldInstallPrompt = null;
  if (Module.twofoldRunning) Module._twofold_install_offered(0);
});

// One game per saved game: the page holds a Web Lock for its whole life, so two tabs never play
// the same coins. A new page waits a moment for it, since a reload races the page it replaces.
function twofoldHoldTheGame(then) {
  if (!navigator.locks) {
    console.warn('twofold: this browser has no Web Locks; another tab could play the same saved game');
    return then();
  }
  var waiting = new AbortController();
  var timer = setTimeout(function () { waiting.abort(); }, 2000);
  navigator.locks.request('twofold-game', { signal: waiting.signal }, function () {
    clearTimeout(timer);
    then();
    return new Promise(function () {});  // held until the page goes
  }).catch(function (error) {
    if (error.name !== 'AbortError') {
      console.warn('twofold: the Web Lock failed (' + error + '); playing without it');
      return then();
    }
    Module.twofoldStopped = true;
    document.getElementById('twofold-status').textContent =
      'Twofold is open in another tab. Close that tab, then reload this one.';
  });
}

// The saves live in IndexedDB: loaded before main() runs, written back by the game after each save.
Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('twofold-data');
  twofoldHoldTheGame(function () {
    FS.syncfs(true, function (error) {
      if (error) console.error('twofold: the saved game could not be read from IndexedDB: ' + error);
      removeRunDependency('twofold-data');
    });
  });
});

// One copy at a time; a save during a copy gets one more copy after it, so the last one wins.
Module.twofoldPersisted = 0;
(function () {
  var running = false, again = false;
  Module.twofoldPersist = function () {
    if (running) { again = true; return; }
    running = Module.twofoldPersisting = true;
    FS.syncfs(false, function (error) {
      running = Module.twofoldPersisting = false;
      if (error) console.error('twofold: the saved game could not be written to IndexedDB: ' + error);
      else Module.twofoldPersisted++;
      if (again) { again = false; Module.twofoldPersist(); }
    });
  };
  addEventListener('pagehide', function () { if (Module.calledRun) Module.twofoldPersist(); });
})();

Module.twofoldKeyboard = (function () {
  var element = null, wanted = false;
  function input() {
    if (element) return element;
    element = document.getElementById('twofold-text');
    element.addEventListener('input', function () {
      Module.ccall('twofold_keyboard_typed', null, ['string'], [element.value]);
    });
    // Typing belongs to this element alone; Enter, Escape and Tab still reach the game's keys.
    ['keydown', 'keypress', 'keyup'].forEach(function (type) {
      element.addEventListener(type, function (event) {
        if (event.key !== 'Enter' && event.key !== 'Escape' && event.key !== 'Tab') event.stopPropagation();
      });
    });
    // Some phones open the keyboard only for a focus inside a tap: a second tap on the field does it.
    addEventListener('touchend', function () { if (wanted && document.activeElement !== element) element.focus(); });
    return element;
  }
  return {
    show: function (x, y, width, height, kind, text) {
      var el = input(), canvas = Module.canvas.getBoundingClientRect();
      el.style.left = (canvas.left + scrollX + x) + 'px';
      el.style.top = (canvas.top + scrollY + y) + 'px';
      el.style.width = width + 'px';
      el.style.height = height + 'px';
      el.type = kind === 'email' ? 'email' : 'text';
      el.inputMode = kind;
      if (el.value !== text) el.value = text;
      el.style.display = 'block';
      wanted = true;
      if (document.activeElement !== el) el.focus({ preventScroll: true });
    },
    hide: function () {
      if (!element) return;
      wanted = false;
      element.blur();
      element.style.display = 'none';
      Module.canvas.focus({ preventScroll: true });
    }
  };
})();

// The service worker (sw.js) is registered once the game shows, when the page has loaded all its
// files: its first caching then reads them from the HTTP cache rather than the network.
Module.twofoldFirstFrame = function () {
  Module.twofoldFirstFrameMs = performance.now();
  Module.setStatus('');
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('twofold: no offline play, the service worker failed: ' + error);
    });
  }
};
