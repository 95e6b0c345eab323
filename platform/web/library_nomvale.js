// The JavaScript half of the browser backend (an emscripten --js-library):
// Web Audio players, local storage, the phone side, the back gesture and the
// page's notices. The C++ half declares these functions extern "C".

mergeInto(LibraryManager.library, {
  // --- Sound ---------------------------------------------------------------
  // One AudioContext with a gain for the music and one for the effects, made
  // at the player's first touch, click or key: browsers let a page sound only
  // from then on, and a context made earlier would only sit there refused.
  // Decoded sounds are kept by path; a path that cannot be read or decoded is
  // named once in the log and plays as nothing.
  $NVAudio__deps: ['$FS', 'malloc', 'free'],
  $NVAudio: {
    unlocked: false,
    ctx: null,
    musicGain: null,
    effectsGain: null,
    musicVolume: 1,
    effectsVolume: 1,
    // Plain objects: this library is written out as source, where a Map would not survive.
    buffers: {},   // path -> AudioBuffer, or null when unusable
    decoding: {},  // path -> Promise
    reported: {},
    track: null,          // {path, loop, source, startedAt, offset, paused}
    effectsPlayed: 0,
    effectsDropped: 0,
    // Effects that wait for their decoding longer than this are dropped: late
    // clicks are worse than none.
    kLateEffect: 0.25,

    context: function () {
      if (NVAudio.ctx || !NVAudio.unlocked) return NVAudio.ctx;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      try {
        NVAudio.ctx = new Context();
      } catch (e) {
        return null;
      }
      var c = NVAudio.ctx;
      NVAudio.musicGain = c.createGain();
      NVAudio.musicGain.gain.value = NVAudio.musicVolume;
      NVAudio.musicGain.connect(c.destination);
      NVAudio.effectsGain = c.createGain();
      NVAudio.effectsGain.gain.value = NVAudio.effectsVolume;
      NVAudio.effectsGain.connect(c.destination);
      c.onstatechange = function () {
        if (c.state === 'running') NVAudio.startTrack();
      };
      return c;
    },
    running: function () {
      return NVAudio.ctx !== null && NVAudio.ctx.state === 'running';
    },
    unlock: function () {
      NVAudio.unlocked = true;
      var c = NVAudio.context();
      if (c && c.state !== 'running' && c.state !== 'closed') {
        var p = c.resume();
        if (p && p.catch) p.catch(function () {});
      }
    },
    report: function (path, why) {
      if (NVAudio.reported[path]) return;
      NVAudio.reported[path] = true;
      err('nomvale warning: sound ' + path + ' ' + why + ': it will play as nothing');
    },
    // Interleaved 16-bit samples from stb_vorbis, for decoders that refuse Vorbis.
    decodeHere: function (bytes) {
      var c = NVAudio.ctx;
      var data = _malloc(bytes.length);
      var meta = _malloc(12);
      if (!data || !meta) return null;
      HEAPU8.set(bytes, data);
      var samples = _nv_vorbis_decode(data, bytes.length, meta, meta + 4, meta + 8);
      _free(data);
      var channels = HEAP32[meta >> 2], rate = HEAP32[(meta + 4) >> 2], frames = HEAP32[(meta + 8) >> 2];
      _free(meta);
      if (!samples) return null;
      var buffer = null;
      try {
        buffer = c.createBuffer(channels, frames, rate);
        for (var ch = 0; ch < channels; ++ch) {
          var out = buffer.getChannelData(ch);
          for (var i = 0, at = (samples >> 1) + ch; i < frames; ++i, at += channels) out[i] = HEAP16[at] / 32768;
        }
      } catch (e) {
        buffer = null;
      }
      _free(samples);
      return buffer;
    },
    decode: function (path) {
      if (path in NVAudio.decoding) return NVAudio.decoding[path];
      var c = NVAudio.ctx;
      var bytes = null;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        bytes = null;
      }
      var done;
      if (!bytes || bytes.length === 0) {
        NVAudio.report(path, 'is missing or unreadable');
        done = Promise.resolve(null);
      } else {
        var copy = bytes.slice().buffer;  // decodeAudioData takes the buffer away
        done = new Promise(function (resolve, reject) {
          try {
            // Called back, and also a promise where the browser has them: that
            // one must not go unhandled when the decoding fails.
            var p = c.decodeAudioData(copy, resolve, reject);
            if (p && p.catch) p.catch(function () {});
          } catch (e) {
            reject(e);
          }
        }).catch(function () {
          return NVAudio.decodeHere(bytes);
        }).then(function (buffer) {
          if (!buffer) NVAudio.report(path, 'cannot be decoded');
          return buffer;
        });
      }
      done = done.then(function (buffer) {
        NVAudio.buffers[path] = buffer;
        return buffer;
      });
      NVAudio.decoding[path] = done;
      return done;
    },
    playBuffer: function (buffer) {
      var s = NVAudio.ctx.createBufferSource();
      s.buffer = buffer;
      s.connect(NVAudio.effectsGain);
      s.start();
      NVAudio.effectsPlayed++;
    },
    effect: function (path) {
      var c = NVAudio.context();
      if (!c || !NVAudio.running()) {
        NVAudio.effectsDropped++;
        return;
      }
      var buffer = NVAudio.buffers[path];
      if (buffer) {
        NVAudio.playBuffer(buffer);
        return;
      }
      if (buffer === null) return;
      var asked = c.currentTime;
      NVAudio.decode(path).then(function (b) {
        if (b && NVAudio.running() && c.currentTime - asked < NVAudio.kLateEffect) NVAudio.playBuffer(b);
        else NVAudio.effectsDropped++;
      });
    },
    startTrack: function () {
      var t = NVAudio.track;
      if (!t || t.paused || t.source || !NVAudio.running()) return;
      var buffer = NVAudio.buffers[t.path];
      if (buffer === undefined) {
        NVAudio.decode(t.path).then(function () {
          if (NVAudio.track === t) NVAudio.startTrack();
        });
        return;
      }
      if (!buffer) return;
      var offset = t.loop ? t.offset % buffer.duration : t.offset;
      if (offset >= buffer.duration) return;  // a track that played once has ended
      var c = NVAudio.ctx;
      var s = c.createBufferSource();
      s.buffer = buffer;
      s.loop = t.loop;
      s.connect(NVAudio.musicGain);
      s.onended = function () {
        if (t.source === s) {
          t.source = null;
          t.offset = buffer.duration;
        }
      };
      s.start(0, offset);
      t.source = s;
      t.startedAt = c.currentTime - offset;
    },
    stopSource: function () {
      var t = NVAudio.track;
      if (!t || !t.source) return;
      var s = t.source;
      t.source = null;
      s.onended = null;
      try {
        s.stop();
      } catch (e) {
      }
      s.disconnect();
    },
    state: function () {
      var t = NVAudio.track;
      return {
        context: NVAudio.ctx ? NVAudio.ctx.state : 'none',
        music: t ? {path: t.path, loop: t.loop, playing: t.source !== null, paused: t.paused} : null,
        musicVolume: NVAudio.musicVolume,
        effectsVolume: NVAudio.effectsVolume,
        effectsPlayed: NVAudio.effectsPlayed,
        effectsDropped: NVAudio.effectsDropped,
      };
    },
  },

  nv_audio_music_play__deps: ['$NVAudio'],
  nv_audio_music_play: function (path, loop) {
    NVAudio.stopSource();
    NVAudio.track = {path: UTF8ToString(path), loop: loop !== 0, source: null, startedAt: 0, offset: 0, paused: false};
    NVAudio.context();
    NVAudio.startTrack();
  },
  nv_audio_music_stop__deps: ['$NVAudio'],
  nv_audio_music_stop: function () {
    NVAudio.stopSource();
    NVAudio.track = null;
  },
  nv_audio_music_pause__deps: ['$NVAudio'],
  nv_audio_music_pause: function () {
    var t = NVAudio.track;
    if (!t || t.paused) return;
    if (t.source) {
      t.offset = NVAudio.ctx.currentTime - t.startedAt;
      NVAudio.stopSource();
    }
    t.paused = true;
  },
  nv_audio_music_resume__deps: ['$NVAudio'],
  nv_audio_music_resume: function () {
    var t = NVAudio.track;
    if (!t || !t.paused) return;
    t.paused = false;
    NVAudio.startTrack();
  },
  nv_audio_music_volume__deps: ['$NVAudio'],
  nv_audio_music_volume: function (volume) {
    NVAudio.musicVolume = volume;
    if (NVAudio.musicGain) NVAudio.musicGain.gain.value = volume;
  },
  nv_audio_effect__deps: ['$NVAudio'],
  nv_audio_effect: function (path) {
    NVAudio.effect(UTF8ToString(path));
  },
  nv_audio_effects_volume__deps: ['$NVAudio'],
  nv_audio_effects_volume: function (volume) {
    NVAudio.effectsVolume = volume;
    if (NVAudio.effectsGain) NVAudio.effectsGain.gain.value = volume;
  },

  // --- Saved progress --------------------------------------------------------
  // Local storage can be switched off (it then throws) or full (setItem throws).
  nv_storage_read__deps: ['malloc'],
  nv_storage_read: function (name, textOut) {
    var text;
    try {
      text = window.localStorage.getItem(UTF8ToString(name));
    } catch (e) {
      return 2;
    }
    if (text === null) return 1;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    if (!copy) return 2;
    stringToUTF8(text, copy, size);
    HEAP32[textOut >> 2] = copy;
    return 0;
  },
  nv_storage_write: function (name, text) {
    try {
      window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
      return 1;
    } catch (e) {
      return 0;
    }
  },
  nv_storage_keep_aside__deps: ['malloc'],
  nv_storage_keep_aside: function (name) {
    try {
      var key = UTF8ToString(name), store = window.localStorage;
      for (var n = 1; n < 10000; ++n) {
        var aside = key + '.damaged-' + n;
        if (store.getItem(aside) !== null) continue;
        store.setItem(aside, store.getItem(key));
        var size = lengthBytesUTF8(aside) + 1, copy = _malloc(size);
        if (copy) stringToUTF8(aside, copy, size);
        return copy;
      }
    } catch (e) {
    }
    return 0;
  },

  // --- The phone side ----------------------------------------------------------
  nv_phone_log: function (method, argument) {
    var arg = UTF8ToString(argument);
    var shown = /^-?[0-9]+$/.test(arg) || !arg.length ? arg : JSON.stringify(arg);
    console.log('phone side: ' + UTF8ToString(method) + '(' + shown + ')');
  },
  nv_phone_open: function (url) {
    // The address was checked to be plain http(s); the new tab gets no hold on this one.
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  },

  // --- The page ------------------------------------------------------------------
  // The back gesture: a history entry of our own stands on top while the page
  // is "armed"; going back pops it and counts as the back key. Browsers skip
  // entries added without the player's touch, so it is armed again at the
  // next touch, click or key, which also lets the sound start.
  nv_page_install__deps: ['$NVAudio'],
  nv_page_install: function () {
    var page = Module['nvPage'] = Module['nvPage'] || {};
    page.backPresses = 0;
    page.armed = false;
    var arm = function () {
      if (page.armed || page.ended) return;
      try {
        history.pushState({nomvaleBack: true}, '');
        page.armed = true;
      } catch (e) {
      }
    };
    var gesture = function () {
      NVAudio.unlock();
      arm();
    };
    ['touchend', 'mousedown', 'pointerup', 'keydown', 'click'].forEach(function (type) {
      document.addEventListener(type, gesture, {capture: true, passive: true});
    });
    window.addEventListener('popstate', function () {
      if (!page.armed) return;
      page.armed = false;
      page.backPresses++;
    });
    document.addEventListener('visibilitychange', function () {
      // Some browsers stop the sound of a hidden page; try to get it back.
      if (!document.hidden && NVAudio.ctx && NVAudio.ctx.state !== 'running') NVAudio.unlock();
    });
    Module['nvAudioState'] = function () {
      return NVAudio.state();
    };
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function (kept) {
        if (!kept) console.info('nomvale: the browser may clear saved progress when it runs short of space');
      }, function () {});
    }
  },
  nv_page_take_back_presses: function () {
    var page = Module['nvPage'];
    if (!page || !page.backPresses) return 0;
    var n = page.backPresses;
    page.backPresses = 0;
    return n;
  },
  nv_page_content_ready: function () {
    return Module['nvContentReady'] ? 1 : 0;
  },
  nv_page_first_frame: function () {
    if (Module['nvOnFirstFrame']) Module['nvOnFirstFrame']();
  },
  // How many frames were drawn, not only rendered (the frame benchmark reads it).
  nv_page_frames_drawn: function (count) {
    Module['nvFramesDrawn'] = count;
  },
  nv_page_ended: function () {
    var page = Module['nvPage'] || {};
    page.ended = true;
    if (page.armed) {
      page.armed = false;
      history.back();
    }
    if (Module['nvOnEnded']) Module['nvOnEnded']();
  },
  nv_page_error: function (message) {
    if (Module['nvOnError']) Module['nvOnError'](UTF8ToString(message));
  },
  // Whether the page's WebGL is drawn without a graphics processor.
  nv_page_software_gl: function () {
    try {
      var gl = GLctx;
      var info = gl.getExtension('WEBGL_debug_renderer_info');
      var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
      return /SwiftShader|llvmpipe|softpipe|Software|Microsoft Basic Render/i.test(name) ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },
  nv_page_alert: function (title, message) {
    window.alert(UTF8ToString(title) + '\n\n' + UTF8ToString(message));
  },
});
