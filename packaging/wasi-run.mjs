// Runs a WebAssembly program built for WASI with Node.js's own WASI, as a
// command: the program's standard streams are this process's, and its exit
// status is this process's.
//
//   node wasi-run.mjs PROGRAM.wasm [ARGUMENT...]
//
// The program sees its own name and arguments and no environment, and no
// files beyond its three standard streams.
import { readFile } from 'node:fs/promises';
import { basename } from 'node:path';

// The global process, not node:process: importing that module sets up all
// three standard streams for Node.js's own use, which makes them
// non-blocking, and the program would find no input where it waits for it.
const { argv, exit } = process;

// Standard error is the program's: Node.js's warning that its WASI is
// experimental has no place there.  Other warnings still show.
const printWarning = process.listeners('warning');
process.removeAllListeners('warning');
process.on('warning', (warning) => {
    if (warning.name !== 'ExperimentalWarning')
        printWarning.forEach((print) => print(warning));
});
const { WASI } = await import('node:wasi');

const [program, ...programArguments] = argv.slice(2);
if (program === undefined) {
    process.stderr.write('wasi-run: usage: node wasi-run.mjs PROGRAM.wasm [ARGUMENT...]\n');
    exit(2);
}

let module;
try {
    module = await WebAssembly.compile(await readFile(program));
} catch (error) {
    process.stderr.write(`wasi-run: cannot load ${program}: ${error.message}\n`);
    exit(2);
}
// returnOnExit: the program's proc_exit ends start() with its status,
// rather than ending Node.js at once with output still unflushed.
const wasi = new WASI({
    version: 'preview1',
    args: [basename(program), ...programArguments],
    env: {},
    returnOnExit: true,
});
const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
exit(wasi.start(instance));
