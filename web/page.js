// The page around the game: what the address asks for, the two content
// packages, and the notices the player may need.
//
// Address parameters (all optional): level=N opens level N directly (a
// developer's entry); clock=EPOCH fixes the game's wall clock, so that a deal
// is the same every time; verbose=1 writes debug lines to the console;
// driver=1 opens the test hook and stops real time, driver=live opens it and
// keeps real time. The test hook is window.nomvale: command(LINE) runs one
// command of the headless driver (README) and returns its answer as an
// object; contentReady is a promise of the second package; audio() tells
// what the sound players are doing. The first picture drawn is marked
// "nomvale-first-frame" on the page's performance timeline.
(function () {
  'use strict';

  var params = new URLSearchParams(window.location.search);
  var args = [];
  var integer = /^[0-9]{1,12}$/;
  if (integer.test(params.get('level') || '')) args.push('--level', params.get('level'));
  if (integer.test(params.get('clock') || '')) args.push('--clock', params.get('clock'));
  if (params.get('verbose') === '1') args.push('--verbose');
  var driver = params.get('driver');
  if (driver === '1') args.push('--driver');
  else if (driver === 'live') args.push('--driver=live');
  // A level opened directly needs everything at once.
  var needAllFirst = args.indexOf('--level') >= 0;

  var notice = document.getElementById('notice');
  function say(text, isError) {
    notice.textContent = text;
    notice.className = isError ? 'error' : '';
    notice.hidden = false;
  }

  // Fetches and checks one package: [{path, bytes}]. Tries three times.
  function fetchPack(name) {
    var url = 'content/' + name + '.pack';
    var attempt = function (n) {
      return fetch(url, {credentials: 'same-origin'}).then(function (response) {
        if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
        return response.arrayBuffer();
      }).then(readPack).catch(function (e) {
        if (n >= 3) throw e;
        return new Promise(function (resolve) { setTimeout(resolve, 1000 * n); }).then(function () {
          return attempt(n + 1);
        });
      });
    };
    return attempt(1);
  }

  function readPack(buffer) {
    var bytes = new Uint8Array(buffer);
    var magic = String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]);
    if (bytes.length < 8 || magic !== 'NVPK') throw new Error('a content package is damaged');
    var indexLength = new DataView(buffer).getUint32(4, true);
    var at = 8 + indexLength;
    if (at > bytes.length) throw new Error('a content package is cut short');
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(8, at)));
    var files = [];
    index.forEach(function (entry) {
      var size = entry[1];
      if (at + size > bytes.length) throw new Error('a content package is cut short');
      files.push({path: entry[0], bytes: bytes.subarray(at, at + size)});
      at += size;
    });
    return files;
  }

  function install(files) {
    files.forEach(function (f) {
      if (f.path.split('/').indexOf('..') >= 0) return;
      var full = '/content/' + f.path;
      Module.FS.mkdirTree(full.substring(0, full.lastIndexOf('/')));
      Module.FS.writeFile(full, f.bytes);
    });
  }

  function failed(what) {
    return function (e) {
      say('Nomvale could not load ' + what + ' (' + e.message + '). Check the connection and reload the page.', true);
      throw e;
    };
  }

  // The first package is on its way while the program itself downloads.
  var firstPack = fetchPack('first');
  var restReady, restArrived;
  var contentReady = new Promise(function (resolve) { restArrived = resolve; });

  var Module = window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    preRun: [function () {
      Module.addRunDependency('first-pack');
      firstPack.then(function (files) {
        install(files);
        Module.removeRunDependency('first-pack');
      }, failed('the first screen'));
      // The rest follows the first screen and the program, so that it does not slow them.
      restReady = firstPack.then(function () { return fetchPack('rest'); }).then(function (files) {
        install(files);
        Module.nvContentReady = true;
        restArrived();
      }, failed('the pictures and sounds'));
      if (needAllFirst) {
        Module.addRunDependency('rest-pack');
        restReady.then(function () { Module.removeRunDependency('rest-pack'); });
      }
    }],
    nvOnFirstFrame: function () {
      notice.hidden = true;
      if (window.performance && performance.mark) performance.mark('nomvale-first-frame');
    },
    nvOnEnded: function () {
      document.getElementById('canvas').style.visibility = 'hidden';
      say('Nomvale has closed. Tap to play again.');
      notice.style.pointerEvents = 'auto';
      notice.addEventListener('click', function () { window.location.reload(); });
    },
    nvOnError: function (message) { say('Nomvale cannot run here: ' + message + '.', true); },
    onAbort: function (what) { say('Nomvale stopped: ' + what, true); },
  };

  if (driver === '1' || driver === 'live') {
    window.nomvale = {
      command: function (line) {
        return JSON.parse(Module.ccall('nv_command', 'string', ['string'], [line]));
      },
      contentReady: contentReady,
      audio: function () { return Module.nvAudioState ? Module.nvAudioState() : null; },
    };
  }
})();
