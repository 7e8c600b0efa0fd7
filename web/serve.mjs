// serve.mjs - serves a folder of the web build on 127.0.0.1, for playing and
// for the browser test. Usage: node web/serve.mjs FOLDER [PORT]
// Port 0 picks a free one. Prints "http://127.0.0.1:PORT/" once listening.
//
// Every answer carries validators (an ETag of the content and the time it
// was last changed) and asks the browser to check them on each visit, so a
// second visit gets "304 Not Modified" for every file that did not change
// and downloads nothing new. A browser that accepts Brotli or gzip gets the
// file's precompressed form (NAME.br, NAME.gz, made by precompress.mjs)
// where the build has one.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { createReadStream, readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.json': 'application/json',
};
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The content hash of a file, kept while its size and time stay the same.
const hashes = new Map();
function contentTag(path, st) {
  const key = `${st.size}:${st.mtimeMs}`;
  const known = hashes.get(path);
  if (known && known.key === key) return known.tag;
  const tag = createHash('sha256').update(readFileSync(path)).digest('base64url').slice(0, 27);
  hashes.set(path, { key, tag });
  return tag;
}

// Encodings the request accepts, by name (a q of 0 refuses one).
function accepted(header) {
  const names = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...opts] = part.trim().toLowerCase().split(';');
    const q = opts.map((o) => o.trim()).find((o) => o.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

function fileStat(path) {
  try {
    const st = statSync(path);
    return st.isFile() ? st : null;
  } catch {
    return null;
  }
}

export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const url = new URL(req.url, 'http://127.0.0.1');
    let path;
    try {
      path = normalize(join(root, decodeURIComponent(url.pathname)));
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path !== root && !path.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (statSync(path).isDirectory()) path = join(path, 'index.html');
    } catch { /* answered below */ }
    const st = fileStat(path);
    if (!st) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    // The precompressed form, when the browser takes it and it is not older
    // than the file itself.
    const takes = accepted(req.headers['accept-encoding']);
    let send = path, sendStat = st, encoding = null;
    for (const [name, ext] of ENCODINGS) {
      const packed = takes.has(name) ? fileStat(path + ext) : null;
      if (packed && packed.mtimeMs >= st.mtimeMs) {
        send = path + ext;
        sendStat = packed;
        encoding = name;
        break;
      }
    }
    const etag = `"${contentTag(path, st)}${encoding ? '-' + encoding : ''}"`;
    const headers = {
      'Content-Type': TYPES[extname(path)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
      'Last-Modified': new Date(Math.floor(st.mtimeMs / 1000) * 1000).toUTCString(),
      Vary: 'Accept-Encoding',
    };
    const match = req.headers['if-none-match'];
    const since = Date.parse(req.headers['if-modified-since'] || '');
    const fresh = match !== undefined
      ? match.split(',').map((t) => t.trim().replace(/^W\//, '')).some((t) => t === etag || t === '*')
      : !Number.isNaN(since) && Math.floor(st.mtimeMs / 1000) * 1000 <= since;
    if (fresh) {
      res.writeHead(304, headers).end();
      return;
    }
    if (encoding) headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = sendStat.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') res.end();
    else createReadStream(send).pipe(res);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ok(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === resolve(new URL(import.meta.url).pathname)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port || 0));
  console.log(`http://127.0.0.1:${server.address().port}/`);
}
