// The page's side of the game (emcc --pre-js): where the game keeps its progress (the program,
// web/page-main.cpp, plays from /content and saves in /saves), when the progress reaches the
// browser's lasting storage, when sound may start, and what a hidden page does.

// The last line the game wrote before it started: when it never starts (no WebGL 2, say), that
// line is what the player is shown.
Module.tollmereLastError = '';
Module.printErr = (function (print) {
  return function (text) {
    if (!Module.tollmereStarted) Module.tollmereLastError = text;
    if (print) print(text);
  };
})(Module.printErr);
Module.postRun = [].concat(Module.postRun || [], function () {
  if (!Module.tollmereStarted && Module.tollmereShowProblem) {
    Module.tollmereShowProblem('The game could not start. ' + Module.tollmereLastError);
  }
});
Module.canvas = Module.canvas || document.getElementById('canvas');

// The saves folder lives in IndexedDB: read back before the game starts, copied there after
// each flush of the store (the game asks through tollmereSyncSaves). One copy runs at a time;
// a request during a copy makes one more copy afterwards.
Module.tollmereSavesWritten = 0;
Module.preRun = [].concat(Module.preRun || [], function () {
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('saves');
  FS.syncfs(true, function (error) {
    if (error) console.error('The saved progress could not be read from this browser: ' + error);
    removeRunDependency('saves');
  });
});
(function () {
  var copying = false;
  var again = false;
  Module.tollmereSyncSaves = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.error('The progress could not be kept in this browser: ' + error);
      else Module.tollmereSavesWritten++;
      if (again) {
        again = false;
        Module.tollmereSyncSaves();
      }
    });
  };
})();

// A page that goes away (closed, reloaded, switched from on a phone) saves what the game holds.
function tollmereSaveNow() {
  if (Module.calledRun && Module._tollmere_save_now) Module._tollmere_save_now();
}
window.addEventListener('pagehide', tollmereSaveNow);

// A hidden page (the phone locked, another app in front) runs no frames and plays no sound; shown
// again, the game goes on from the frame it stopped at. The lives and the station count time
// away by the wall clock, so the time hidden still counts for them.
(function () {
  var framesHeld = false;
  var soundHeld = false;
  function soundContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function hide() {
    tollmereSaveNow();
    if (Module.tollmereStarted && !Module.tollmereQuit && !framesHeld) {
      Module.pauseMainLoop();
      framesHeld = true;
    }
    var context = soundContext();
    if (context && context.state === 'running') {
      context.suspend();
      soundHeld = true;
    }
  }
  function show() {
    if (framesHeld) {
      framesHeld = false;
      if (!Module.tollmereQuit) Module.resumeMainLoop();
    }
    var context = soundContext();
    if (soundHeld && context) context.resume();
    soundHeld = false;
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hide();
    else show();
  });
})();

// Installable and playable offline: the service worker keeps the page's files (only where the
// browser allows one: https or this machine), and the browser is asked to keep the saves even
// when it runs short of space. Both wait until the game has started, so as not to slow it.
Module.postRun = [].concat(Module.postRun || [], function () {
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service-worker.js').catch(function (error) {
      console.warn('The page cannot be kept for offline play: ' + error);
    });
  }
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then(function (persisted) {
      return persisted || navigator.storage.persist();
    }).then(function (persisted) {
      Module.tollmereSavesPersist = persisted;
    }, function () {});
  }
});

// Browsers keep sound off until the player does something. A touch only counts once the
// finger lifts, so the sound starts on touchend, or on a click or a key.
function tollmereResumeSound() {
  var context = Module.SDL2 && Module.SDL2.audioContext;
  if (context && context.state !== 'running') context.resume();
}
['touchend', 'click', 'keydown'].forEach(function (name) {
  window.addEventListener(name, tollmereResumeSound, {capture: true, passive: true});
});
