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
