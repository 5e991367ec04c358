// The page's side of the browser build: the query as the game's options, the data directory on
// IndexedDB, the stand-in text input for a phone's keyboard, and the figures the browser test
// reads. Module is defined by shell.html.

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
  document.getElementById('twofold-status').textContent = 'Saved. Reload the page to play again.';
};

// The saves live in IndexedDB: loaded before main() runs, written back by the game after each save.
Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('twofold-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('twofold: the saved game could not be read from IndexedDB: ' + error);
    removeRunDependency('twofold-data');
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

Module.twofoldFirstFrame = function () {
  Module.twofoldFirstFrameMs = performance.now();
  Module.setStatus('');
};
