// A static server for the built site on 127.0.0.1 (a free port), with the MIME types that let the
// browser compile the wasm while it downloads and read the web app manifest, and answers that the
// browser revalidates (as scripts/web-serve.py serves). A test can take it off the network (every
// connection is cut, as with no signal) and point it at another copy of the site (a new build
// deployed at the same address).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

export async function serveSite(dir) {
  const server = http.createServer((request, response) => {
    if (server.down) {
      request.socket.destroy();
      return;
    }
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(server.dir, path.normalize(name));
    if (!file.startsWith(server.dir + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      }).end(bytes);
    });
  });
  server.dir = path.resolve(dir);
  server.down = false;
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.url = `http://127.0.0.1:${server.address().port}`;
  return server;
}
