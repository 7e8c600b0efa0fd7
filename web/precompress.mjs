// precompress.mjs - writes NAME.br and NAME.gz beside each of the page's
// files in a web build folder, for web/serve.mjs (or any server that sends
// precompressed files) to send to browsers that accept them. A file that
// does not get smaller by a twentieth gets neither.
//   node web/precompress.mjs BUILD_FOLDER
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

export const PAGE_FILES = ['index.html', 'page.js', 'page.css', 'frostwick.js', 'frostwick.wasm',
  'frostwick.data'];

const folder = process.argv[2];
if (!folder) {
  console.error('usage: node precompress.mjs BUILD_FOLDER');
  process.exit(2);
}
for (const name of PAGE_FILES) {
  const path = join(folder, name);
  const bytes = readFileSync(path);
  const big = bytes.length > 1 << 20;
  const br = brotliCompressSync(bytes, { params: {
    [constants.BROTLI_PARAM_QUALITY]: big ? 9 : 11,
    [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
  const gz = gzipSync(bytes, { level: 9 });
  for (const [ext, packed] of [['.br', br], ['.gz', gz]]) {
    if (packed.length < bytes.length * 0.95) writeFileSync(path + ext, packed);
    else rmSync(path + ext, { force: true });
  }
}
