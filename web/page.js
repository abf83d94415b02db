// Runs both programs on what the reader types and shows what they print,
// then draws the rectangles each one counts.  The areas shown are only ever
// the programs' own output; the drawing's geometry follows from the width
// they accepted.
'use strict';
(() => {
    const { WASI, File, OpenFile, ConsoleStdout } = wasiShim;

    const RIGHT_BOUND = 600;
    const EXACT_AREA = 72000000n;  // 600^3 / 3
    const PROGRAMS = ['stripsum', 'stripsum-2'];
    // A rectangle narrower than this many pixels would blur into its neighbours.
    const NARROWEST_DRAWN = 3;

    const embedded = JSON.parse(document.getElementById('modules').textContent);
    const modules = Object.fromEntries(PROGRAMS.map((name) => [name, WebAssembly.compile(decodeBase64(embedded[name]))]));

    function decodeBase64(text) {
        const characters = atob(text);
        const bytes = new Uint8Array(characters.length);
        for (let i = 0; i < characters.length; i++)
            bytes[i] = characters.charCodeAt(i);
        return bytes;
    }

    function joined(chunks) {
        const bytes = new Uint8Array(chunks.reduce((length, chunk) => length + chunk.length, 0));
        let at = 0;
        for (const chunk of chunks) {
            bytes.set(chunk, at);
            at += chunk.length;
        }
        return new TextDecoder().decode(bytes);
    }

    // One run of a program, as a command: `input` is all of its standard
    // input, and what it writes to standard output and error is kept.
    async function run(name, input) {
        const output = [];
        const error = [];
        const wasi = new WASI([name], [], [
            new OpenFile(new File(input, { readonly: true })),
            new ConsoleStdout((bytes) => output.push(bytes)),
            new ConsoleStdout((bytes) => error.push(bytes)),
        ]);
        const instance = await WebAssembly.instantiate(await modules[name], { wasi_snapshot_preview1: wasi.wasiImport });
        const status = wasi.start(instance);
        return { output: joined(output), error: joined(error), status };
    }

    // The rectangles a program counts for an accepted width, as [left,
    // right, height] in x and y, and which of them overhangs 600.
    function rectangles(name, width) {
        const all = [];
        if (name === 'stripsum') {
            for (let x = 0; x < RIGHT_BOUND; x += width)
                all.push([x, x + width, x * x]);
        } else if (width > 0) {
            for (let k = 0; k < Math.floor(RIGHT_BOUND / width); k++)
                all.push([k * width, (k + 1) * width, (k * width) ** 2]);
        } else {
            for (let k = 1; k <= Math.floor(RIGHT_BOUND / -width); k++)
                all.push([(k - 1) * -width, k * -width, (k * width) ** 2]);
        }
        return all;
    }

    const SVG = 'http://www.w3.org/2000/svg';
    function svgElement(tag, attributes, parent) {
        const element = document.createElementNS(SVG, tag);
        for (const [key, value] of Object.entries(attributes))
            element.setAttribute(key, value);
        parent?.appendChild(element);
        return element;
    }

    const number = new Intl.NumberFormat('en-US');

    // The drawing of one program's rectangles on y = x^2, every panel on the
    // same scale up to `xLimit`, and its caption in words.
    function draw(name, width, all, xLimit) {
        const figure = document.getElementById(`figure-${name}`);
        const holder = figure.querySelector('.drawing');
        const caption = document.getElementById(`caption-${name}`);
        holder.replaceChildren();
        if (all === null) {
            caption.textContent = `${name} counts no rectangles: it did not accept the width.`;
            figure.dataset.rectangles = 'none';
            return;
        }
        const [w, h, left, bottom, top] = [640, 280, 44, 24, 12];
        const plotWidth = w - left - 12;
        const plotHeight = h - bottom - top;
        const sx = (x) => left + (Math.min(x, xLimit) / xLimit) * plotWidth;
        const sy = (y) => top + plotHeight - (Math.min(y, 360000) / 360000) * plotHeight;
        const overhanging = all.length > 0 && all[all.length - 1][1] > RIGHT_BOUND;
        let words = `${name} counts ${number.format(all.length)} rectangle${all.length === 1 ? '' : 's'}`;
        if (all.length > 0)
            words += ` of width ${number.format(Math.abs(width))} from x = 0 to ${number.format(all[all.length - 1][1])}`;
        if (overhanging) {
            const [from, to] = all[all.length - 1];
            words += `; the last, from ${number.format(from)} to ${number.format(to)}, overhangs 600`;
        }
        if (all.length > 0 && (Math.abs(width) / xLimit) * plotWidth < NARROWEST_DRAWN) {
            caption.textContent = `${words}: more than this drawing can show apart, so it draws none.`;
            figure.dataset.rectangles = 'too-many';
            return;
        }
        caption.textContent = `${words}.`;
        figure.dataset.rectangles = String(all.length);

        const svg = svgElement('svg', { viewBox: `0 0 ${w} ${h}`, role: 'img', 'aria-label': words }, holder);
        for (const [from, to, height] of all) {
            const last = to > RIGHT_BOUND;
            svgElement('rect', {
                class: `rectangle ${last ? 'overhang' : name}`,
                x: sx(from), y: sy(height), width: Math.max(sx(to) - sx(from), 0), height: sy(0) - sy(height),
            }, svg);
        }
        const curve = [];
        for (let x = 0; x <= RIGHT_BOUND; x += 5)
            curve.push(`${sx(x).toFixed(1)},${sy(x * x).toFixed(1)}`);
        svgElement('polyline', { class: 'curve', points: curve.join(' ') }, svg);
        svgElement('line', { class: 'axis', x1: left, y1: sy(0), x2: w - 12, y2: sy(0) }, svg);
        svgElement('line', { class: 'axis', x1: left, y1: sy(0), x2: left, y2: top }, svg);
        svgElement('line', { class: 'axis bound', x1: sx(600), y1: sy(0) + 4, x2: sx(600), y2: top }, svg);
        for (const [x, text] of [[0, '0'], [600, '600']]) {
            const label = svgElement('text', { x: sx(x), y: h - 6, 'text-anchor': 'middle', 'font-size': 13 }, svg);
            label.textContent = text;
        }
        const yLabel = svgElement('text', { x: left - 6, y: top + 10, 'text-anchor': 'end', 'font-size': 13 }, svg);
        yLabel.textContent = '360k';
    }

    function show(name, ran) {
        const panel = document.getElementById(`run-${name}`);
        panel.querySelector('.stdout').textContent = ran.output;
        panel.querySelector('.stderr').textContent = ran.error;
        panel.querySelector('.status').textContent = String(ran.status);
        const row = document.getElementById(`area-${name}`);
        const accepted = ran.status === 0 && /^[0-9]+$/.test(ran.output);
        row.querySelector('.area').textContent = accepted ? ran.output : '—';
        const difference = accepted ? BigInt(ran.output) - EXACT_AREA : null;
        row.querySelector('.difference').textContent =
            difference === null ? '—' : (difference > 0n ? '+' : '') + number.format(difference);
        return accepted;
    }

    // The width as the programs read it: blanks, a sign and digits.
    function widthOf(text) {
        const match = /^[ \t\n\v\f\r]*([+-]?[0-9]+)/.exec(text);
        return match ? Number(match[1]) : NaN;
    }

    for (const name of PROGRAMS) {
        const panel = document.getElementById('program-panel').content.firstElementChild.cloneNode(true);
        panel.id = `run-${name}`;
        panel.setAttribute('aria-labelledby', `name-${name}`);
        panel.querySelector('h3').id = `name-${name}`;
        panel.querySelector('.key').classList.add(name);
        panel.querySelector('.name').textContent = name;
        document.getElementById('programs').appendChild(panel);
    }

    const results = document.getElementById('results');
    const widthInput = document.getElementById('width');
    const slider = document.getElementById('slider');
    let latest = 0;

    async function update() {
        const text = widthInput.value;
        const request = ++latest;
        results.dataset.state = 'running';
        const input = new TextEncoder().encode(`${text}\n`);
        const ran = await Promise.all(PROGRAMS.map((name) => run(name, input)));
        // A newer request is under way: these results are for text no longer there.
        if (request !== latest)
            return;
        const width = widthOf(text);
        const counted = PROGRAMS.map((name, i) => (show(name, ran[i]) ? rectangles(name, width) : null));
        const stripsumRight = counted[0] && counted[0].length ? counted[0][counted[0].length - 1][1] : 0;
        const xLimit = Math.min(Math.max(RIGHT_BOUND, stripsumRight), 2 * RIGHT_BOUND);
        PROGRAMS.forEach((name, i) => {
            document.querySelector(`#area-${name} .count`).textContent =
                counted[i] === null ? '—' : number.format(counted[i].length);
            draw(name, width, counted[i], xLimit);
        });
        results.dataset.input = text;
        results.dataset.state = 'done';
    }

    widthInput.addEventListener('input', () => {
        const width = widthOf(widthInput.value);
        if (width >= 1 && width <= 600 && String(width) === widthInput.value.trim())
            slider.value = String(width);
        update();
    });
    slider.addEventListener('input', () => {
        widthInput.value = slider.value;
        update();
    });
    document.getElementById('form').addEventListener('submit', (event) => {
        event.preventDefault();
        update();
    });
    update();
})();
