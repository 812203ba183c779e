// Serves the page's folder over HTTP: `node web/serve.js FOLDER [PORT] [HOST]` (default 8080 on
// 127.0.0.1; HOST 0.0.0.0 lets a phone on the same network open it). Also used by the tests.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.ttf': 'font/ttf', '.png': 'image/png',
};

function serve(folder, port, host) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    let name;
    try { name = decodeURIComponent(new URL(req.url, 'http://page/').pathname); } catch (e) { name = null; }
    if (name === '/') name = '/index.html';
    const file = name && path.resolve(root, '.' + name);
    // Only files inside the folder, only GET and HEAD.
    if (!file || !file.startsWith(root + path.sep) || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(404).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) { res.writeHead(404).end(); return; }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                           'Content-Length': st.size, 'Cache-Control': 'no-cache' });
      if (req.method === 'HEAD') res.end();
      else fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

module.exports = { serve };

if (require.main === module) {
  const [folder, port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.js FOLDER [PORT] [HOST]');
    process.exit(2);
  }
  serve(folder, Number(port), host).then((s) => {
    console.log(`serving ${path.resolve(folder)} at http://${host}:${s.address().port}/`);
  });
}
