// What the page's program needs from the browser beyond emscripten's html5.h: the page's hide,
// the store's mirror to IndexedDB, and the font rasteriser for the glyph atlas.
mergeInto(LibraryManager.library, {
  // The store's folder (/persist, IndexedDB behind it): after a frame that changed a file there,
  // the whole folder's changes go to IndexedDB in one transaction (IDBFS). One mirror at a time;
  // a change during one is mirrored when it ends.
  $FPSStore: {
    dir: '/persist',
    synced: '',
    busy: false,
    again: false,
    stamp: function() {
      var parts = [];
      var walk = function(path) {
        var names;
        try { names = FS.readdir(path); } catch (e) { return; }
        names.forEach(function(n) {
          if (n === '.' || n === '..') return;
          var p = path + '/' + n;
          var st = FS.stat(p);
          if (FS.isDir(st.mode)) walk(p);
          else parts.push(p + ':' + st.size + ':' + st.mtime.getTime());
        });
      };
      walk(FPSStore.dir);
      return parts.sort().join('|');
    },
    mirror: function() {
      if (FPSStore.busy) { FPSStore.again = true; return; }
      var now = FPSStore.stamp();
      if (now === FPSStore.synced) return;
      FPSStore.busy = true;
      FS.syncfs(false, function(err) {
        FPSStore.busy = false;
        if (err) console.warn('store: cannot mirror to IndexedDB: ' + err);
        else FPSStore.synced = now;
        Module['storeMirrors'] = (Module['storeMirrors'] || 0) + 1;
        if (FPSStore.again) { FPSStore.again = false; FPSStore.mirror(); }
      });
    },
  },
  fps_store_mirror__deps: ['$FPSStore', '$FS'],
  fps_store_mirror: function() { FPSStore.mirror(); },
  fps_store_mirror_flush__deps: ['$FPSStore'],
  fps_store_mirror_flush: function() { FPSStore.mirror(); return FPSStore.busy ? 1 : 0; },

  // A web address (checked by the game: http or https, printable) in a new tab that gets no
  // handle on the page. A popup blocker may refuse it; the game has recorded the address anyway.
  fps_open_url: function(url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },

  // An address as the browser's URL parser (the one its requests use) reads it, for
  // sdk::ParseUrl: "scheme\nhost\n0|1" (credentials), malloc'd, or 0 when refused.
  fps_parse_url__deps: ['malloc'],
  fps_parse_url: function(text, length) {
    var u;
    try { u = new URL(UTF8ToString(text, length)); } catch (e) { return 0; }
    if (!u.host) return 0;
    var out = u.protocol.slice(0, -1).toLowerCase() + '\n' + u.hostname.toLowerCase() + '\n' +
              (u.username || u.password ? '1' : '0');
    var size = lengthBytesUTF8(out) + 1;
    var p = _malloc(size);
    stringToUTF8(out, p, size);
    return p;
  },

  // Sound (backend/WebAudio): channels of a buffer source through a gain and a stereo panner.
  // A paused channel remembers where it was and starts again from there.
  $FPSAudio: { ctx: null, buffers: {}, channels: [], started: 0 },
  fps_audio_open__deps: ['$FPSAudio'],
  fps_audio_open: function(channels, rate) {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    var ctx = new Ctx();
    FPSAudio.ctx = ctx;
    FPSAudio.rate = rate;
    FPSAudio.channels = [];
    for (var i = 0; i < channels; ++i) {
      var gain = ctx.createGain(), pan = ctx.createStereoPanner();
      gain.connect(pan);
      pan.connect(ctx.destination);
      FPSAudio.channels.push({ gain: gain, pan: pan, node: null, buffer: null, loop: false, begun: 0, offset: 0, paused: false });
    }
    // The browser lets the page sound after the player's first touch, click or key.
    var wake = function() { if (ctx.state !== 'running') ctx.resume(); };
    ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function(e) { window.addEventListener(e, wake, true); });
    wake();
    Module['audio'] = FPSAudio;
    return 1;
  },
  fps_audio_close__deps: ['$FPSAudio'],
  fps_audio_close: function() {
    if (FPSAudio.ctx) FPSAudio.ctx.close();
    FPSAudio.ctx = null;
  },
  $fpsAudioRun__deps: ['$FPSAudio'],
  $fpsAudioRun: function(c, offset) {
    var node = FPSAudio.ctx.createBufferSource();
    node.buffer = c.buffer;
    node.loop = c.loop;
    node.connect(c.gain);
    node.onended = function() { if (c.node === node) c.node = null; };
    c.node = node;
    c.offset = offset;
    c.begun = FPSAudio.ctx.currentTime;
    c.paused = false;
    node.start(0, offset);
  },
  fps_audio_start__deps: ['$FPSAudio', '$fpsAudioRun'],
  fps_audio_start: function(key, pcm, samples, loop) {
    if (!FPSAudio.ctx || samples < 2) return -1;
    var name = UTF8ToString(key);
    var buffer = FPSAudio.buffers[name];
    if (!buffer) {
      var frames = samples >> 1;
      buffer = FPSAudio.ctx.createBuffer(2, frames, FPSAudio.rate);
      var l = buffer.getChannelData(0), r = buffer.getChannelData(1), base = pcm >> 1;
      for (var i = 0; i < frames; ++i) {
        l[i] = HEAP16[base + 2 * i] / 32768;
        r[i] = HEAP16[base + 2 * i + 1] / 32768;
      }
      FPSAudio.buffers[name] = buffer;
    }
    for (var ch = 0; ch < FPSAudio.channels.length; ++ch) {
      var c = FPSAudio.channels[ch];
      if (c.node || c.paused) continue;
      c.buffer = buffer;
      c.loop = !!loop;
      fpsAudioRun(c, 0);
      FPSAudio.started++;
      return ch;
    }
    return -1;
  },
  fps_audio_halt__deps: ['$FPSAudio'],
  fps_audio_halt: function(ch) {
    var c = FPSAudio.channels[ch];
    if (!c) return;
    var node = c.node;
    c.node = null;
    c.paused = false;
    if (node) node.stop();
  },
  fps_audio_playing__deps: ['$FPSAudio'],
  fps_audio_playing: function(ch) {
    var c = FPSAudio.channels[ch];
    return c && (c.node || c.paused) ? 1 : 0;
  },
  fps_audio_paused__deps: ['$FPSAudio'],
  fps_audio_paused: function(ch) {
    var c = FPSAudio.channels[ch];
    return c && c.paused ? 1 : 0;
  },
  fps_audio_set_paused__deps: ['$FPSAudio', '$fpsAudioRun'],
  fps_audio_set_paused: function(ch, paused) {
    var c = FPSAudio.channels[ch];
    if (!c) return;
    if (paused && c.node) {
      var at = c.offset + (FPSAudio.ctx.currentTime - c.begun), length = c.buffer.duration;
      c.offset = c.loop ? at % length : Math.min(at, length);
      var node = c.node;
      c.node = null;
      node.stop();
      c.paused = true;
    } else if (!paused && c.paused) {
      fpsAudioRun(c, c.offset);
    }
  },
  fps_audio_place__deps: ['$FPSAudio'],
  fps_audio_place: function(ch, gain, pan) {
    var c = FPSAudio.channels[ch];
    if (!c) return;
    c.gain.gain.value = gain;
    c.pan.pan.value = Math.max(-1, Math.min(1, pan));
  },

  // The page's CSS safe-area insets (a notch, rounded corners) in CSS pixels: left, right, top, bottom.
  fps_safe_insets: function(out) {
    var probe = document.getElementById('safe-area');
    var v = [0, 0, 0, 0];
    if (probe) {
      var cs = getComputedStyle(probe);
      v = [cs.paddingLeft, cs.paddingRight, cs.paddingTop, cs.paddingBottom].map(function(x) { return parseFloat(x) || 0; });
    }
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = v[i];
  },

  fps_page_on_hide: function(callback, user) {
    window.addEventListener('pagehide', function() { {{{ makeDynCall('vi', 'callback') }}}(user); });
  },

  // Glyphs of the font the page loaded (web/shell.html) at `pixels`, white on clear, drawn by
  // the browser into a cell of the font's line height with the baseline at its ascent.
  $FPSFont: { ctx: null, pixels: 0, ascent: 0, height: 0 },
  fps_font_open__deps: ['$FPSFont'],
  fps_font_open: function(pixels) {
    var font = pixels + 'px DejaVuSans';
    if (!document.fonts || !document.fonts.check(font)) return 0;
    var canvas = new OffscreenCanvas(4 * pixels, 4 * pixels);
    var ctx = canvas.getContext('2d', { willReadFrequently: true });
    ctx.font = font;
    ctx.textBaseline = 'alphabetic';
    ctx.fillStyle = '#fff';
    var m = ctx.measureText('Mg');
    FPSFont.ctx = ctx;
    FPSFont.pixels = pixels;
    FPSFont.ascent = Math.ceil(m.fontBoundingBoxAscent);
    FPSFont.height = FPSFont.ascent + Math.ceil(m.fontBoundingBoxDescent);
    return FPSFont.height;
  },
  fps_font_glyph__deps: ['$FPSFont'],
  fps_font_glyph: function(codepoint, alpha, maxWidth, maxHeight, metrics) {
    var ctx = FPSFont.ctx;
    if (!ctx || codepoint < 32 || (codepoint >= 0x7f && codepoint < 0xa0)) return 0;
    var ch = String.fromCodePoint(codepoint);
    var m = ctx.measureText(ch);
    var advance = Math.round(m.width);
    var width = codepoint === 32 ? 0 : Math.min(maxWidth, Math.max(1, Math.ceil(Math.max(m.width, m.actualBoundingBoxRight))));
    var height = Math.min(maxHeight, FPSFont.height);
    HEAP32[metrics >> 2] = width;
    HEAP32[(metrics >> 2) + 1] = height;
    HEAP32[(metrics >> 2) + 2] = advance;
    if (width === 0) return 1;
    ctx.clearRect(0, 0, width + 2, height + 2);
    ctx.fillText(ch, 0, FPSFont.ascent);
    var data = ctx.getImageData(0, 0, width, height).data;
    for (var y = 0; y < height; ++y)
      for (var x = 0; x < width; ++x) HEAPU8[alpha + y * maxWidth + x] = data[(y * width + x) * 4 + 3];
    return 1;
  },
});
