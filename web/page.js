// Runs both programs on what the reader types and shows what they print,
// draws the rectangles each one counts, says what each sum is made of,
// answers the page's questions, and charts what both print for every width
// from 1 to the right bound.  Every area shown is a program's own output;
// what the page works out itself (the counts, the parts of each sum, the
// same strips summed other ways, the law the chart follows) is marked as
// such on the page.
'use strict';
(() => {
    // The WASI shim's own text, which the chart's worker runs as well.
    const shimSource = document.currentScript.previousElementSibling.textContent;
    // The right bound, as make-page.py wrote it into the page from the
    // programs' headers; everything else the page says of it is worked out.
    const RIGHT_BOUND = Number(document.documentElement.dataset.rightBound);
    const BOUND = BigInt(RIGHT_BOUND);
    // Areas are worked out in twelfths, so that each is exact: the area
    // itself, B³ / 3, need not be whole, and midpoints and trapezoids
    // bring halves and quarters.
    const AREA12 = 4n * BOUND ** 3n;
    const TALLEST = RIGHT_BOUND ** 2;     // the curve's height at the bound
    const PROGRAMS = ['stripsum', 'stripsum-2'];
    // A rectangle narrower than this many pixels would blur into its
    // neighbours: the rectangles are drawn as one staircase instead.
    const NARROWEST_DRAWN = 6;
    // Strip tables are shown for this many strips or fewer.
    const MOST_STRIPS_LISTED = 12;
    // The least width from which each program counts that many strips or
    // fewer: stripsum ⌈B / d⌉ of them, stripsum-2 ⌊B / d⌋.
    const fewEnoughFrom = {
        stripsum: Math.ceil(RIGHT_BOUND / MOST_STRIPS_LISTED),
        'stripsum-2': Math.floor(RIGHT_BOUND / (MOST_STRIPS_LISTED + 1)) + 1,
    };
    // An input still for this long is settled: the slider's answer is
    // announced, and the width is kept in the page's address.
    const SETTLED_AFTER_MS = 600;
    // The most of the screen's height the controls' bar may take and still stay on it.
    const MOST_OF_THE_SCREEN = 0.25;
    // Where d divides the bound B, what both programs print: B·(B − d)·(2B − d) / 6.
    const lawArea = (d) => (BOUND * (BOUND - d) * (2n * BOUND - d)) / 6n;
    const SVG = 'http://www.w3.org/2000/svg';

    const byId = (id) => document.getElementById(id);
    const results = byId('results');
    const widthInput = byId('width');
    const slider = byId('slider');
    const status = byId('status');
    const failure = byId('failure');
    const convergence = byId('convergence');

    // Numbers as the page writes them: one digit grouping, and a true minus sign.
    const grouping = new Intl.NumberFormat('en-US');
    const formatted = (value) => grouping.format(value).replace('-', '\u2212');
    const factor = (value) => (value < 0 ? `(${formatted(value)})` : formatted(value));
    const plural = (count, noun) => `${formatted(count)} ${noun}${count === 1 || count === 1n ? '' : 's'}`;
    const absolute = (value) => (value < 0n ? -value : value);
    const gcd = (a, b) => (b === 0n ? a : gcd(b, a % b));
    // A value given in twelfths, written exactly: its size as a whole
    // number and, where there is one, a fraction in lowest terms.
    function exactly(value) {
        const size = absolute(value);
        const part = size % 12n;
        const common = gcd(part, 12n);
        return formatted(size / 12n) + (part === 0n ? '' : ` ${part / common}/${12n / common}`);
    }
    // The same with its sign, as a difference: +, − or none for 0.
    const signed = (value) => (value > 0n ? '+' : value < 0n ? '\u2212' : '') + exactly(value);
    const B_TEXT = formatted(RIGHT_BOUND);
    const AREA_TEXT = exactly(AREA12);

    // The controls come disabled, so that without JavaScript nothing can
    // be pressed in vain; without WebAssembly they stay so, and the page says why.
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.Instance !== 'function') {
        byId('unavailable').hidden = false;
        byId('chart-caption').textContent = 'No chart: this browser cannot run the programs.';
        byId('chart-details').textContent = '';
        results.dataset.state = 'unavailable';
        return;
    }

    // What went wrong, said once; `what` is kept, so that an answer clears
    // only a failure to answer, never the chart's.
    function fail(what, error) {
        failure.textContent = `${what}: ${error}`;
        failure.dataset.what = what;
        failure.hidden = false;
    }
    const COULD_NOT_RUN = 'The programs could not run';

    function decodeBase64(text) {
        const characters = atob(text);
        const bytes = new Uint8Array(characters.length);
        for (let i = 0; i < characters.length; i++)
            bytes[i] = characters.charCodeAt(i);
        return bytes;
    }

    // The compiled modules, by program, once compiled.
    const modules = {};

    // One run of a program, as a command, from start to exit: `text` and a
    // line feed are all of its standard input, and what it writes to
    // standard output and error is kept.  Synchronous, so that every run
    // ends before the next begins and no input is ever answered late.  It
    // uses nothing but its arguments, so that the chart's worker runs it too.
    function runModule(shim, module, name, text) {
        const joined = (chunks) => {
            const bytes = new Uint8Array(chunks.reduce((length, chunk) => length + chunk.length, 0));
            let at = 0;
            for (const chunk of chunks) {
                bytes.set(chunk, at);
                at += chunk.length;
            }
            return new TextDecoder().decode(bytes);
        };
        const output = [];
        const error = [];
        const wasi = new shim.WASI([name], [], [
            new shim.OpenFile(new shim.File(new TextEncoder().encode(`${text}\n`), { readonly: true })),
            new shim.ConsoleStdout((bytes) => output.push(bytes)),
            new shim.ConsoleStdout((bytes) => error.push(bytes)),
        ]);
        const instance = new WebAssembly.Instance(module, { wasi_snapshot_preview1: wasi.wasiImport });
        const exitStatus = wasi.start(instance);
        return { output: joined(output), error: joined(error), status: exitStatus };
    }
    const run = (name, text) => runModule(wasiShim, modules[name], name, text);

    // The width as the programs read it: blanks, a sign and digits.
    function widthOf(text) {
        const match = /^[ \t\n\v\f\r]*([+-]?[0-9]+)/.exec(text);
        return match ? BigInt(match[1]) : null;
    }

    const printedArea = (ran) => (ran.status === 0 && /^-?[0-9]+$/.test(ran.output) ? BigInt(ran.output) : null);

    // The rectangles a program counts for a width it accepted, as [left,
    // right, height] in x and y.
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

    // What a program's sum is made of, against the area from 0 to the
    // bound B, in twelfths.  Inside the bound its rectangles fall short of
    // the curve over the part they cover (or, by right edges, rise above
    // it): `inside`.  Past B, stripsum's last rectangle adds `past`; short
    // of B, stripsum-2 loses the end its strips do not reach, `missing`.
    // What it printed less the area is inside + past − missing: the one
    // account of each sum that the text, the drawings, the tables and the
    // chart all give.
    function account(name, width, strips, printed) {
        const w = BigInt(Math.abs(width));
        const n = BigInt(strips.length);
        const end = n * w;
        const past = end > BOUND ? 12n * (end - BOUND) * BigInt(strips[strips.length - 1][2]) : 0n;
        const missing = end < BOUND ? AREA12 - 4n * end ** 3n : 0n;
        const net = 12n * printed - AREA12;
        return { name, width, w, n, end, printed, net, past, missing, inside: net - past + missing,
            covered: end < BOUND ? end : BOUND, byRight: name === 'stripsum-2' && width < 0 };
    }

    // The sentences of an account, each without its full stop.  A word
    // that sizes a part is said only where it holds: a shortfall is part
    // of the area, what lies past the bound or above the curve is not, and
    // is sized against it.
    function sized(value) {
        if (value === AREA12)
            return ': all of the area';
        return 2n * value > AREA12 ? ': most of the area' : '';
    }
    function sizedAgainst(value) {
        if (value === AREA12)
            return ": the area's size exactly";
        if (value > AREA12)
            return ': larger than the area itself';
        return 2n * value > AREA12 ? ": more than half the area's size" : '';
    }
    const side = (value) => (value < 0n ? 'below' : 'above');
    const fromArea = (value) => (value === 0n ? 'on the area exactly' : `${exactly(value)} ${side(value)} the area`);

    function counted(a) {
        if (a.n === 0n)
            return `${a.name} counts no strips: none of width ${formatted(a.w)} fits inside 0 to ${B_TEXT}`;
        const edge = a.byRight ? 'right' : 'left';
        if (a.n === 1n) {
            const x = a.byRight ? a.w : 0n;
            return `${a.name} counts one strip of width ${formatted(a.w)}, from 0 to ${formatted(a.end)}, as tall ` +
                `as the curve at its ${edge} edge: ${formatted(x * x)} at x = ${formatted(x)}`;
        }
        return `${a.name} counts ${formatted(a.n)} strips of width ${formatted(a.w)}, from 0 to ` +
            `${formatted(a.end)}, each as tall as the curve at its ${edge} edge`;
    }

    function within(a) {
        if (a.n === 0n)
            return null;
        const rises = a.inside > 0n;
        const verb = (rises ? 'rise' : 'fall') + (a.n === 1n ? 's' : '');
        return `Inside 0 to ${formatted(a.covered)}, ${a.name}'s ${a.n === 1n ? 'one strip' : 'strips'} ${verb} ` +
            `${exactly(a.inside)} ${rises ? 'above' : 'short of'} the curve` +
            (rises ? sizedAgainst(a.inside) : sized(-a.inside));
    }

    function beyond(a) {
        const which = a.n === 1n ? 'one' : 'last';
        if (a.end > BOUND)
            return a.past === 0n ? `${a.name}'s ${which} strip adds nothing past ${B_TEXT}: its height is 0`
                : `${a.name}'s ${which} strip adds ${exactly(a.past)} past ${B_TEXT}${sizedAgainst(a.past)}`;
        if (a.end === BOUND)
            return `${a.name}'s ${a.n === 1n ? 'one strip ends' : 'strips end'} at ${B_TEXT} exactly`;
        if (a.n === 0n)
            return `${a.name} loses all of 0 to ${B_TEXT}: ${AREA_TEXT}`;
        return `${a.name} also loses the end from ${formatted(a.end)} to ${B_TEXT}: ${exactly(a.missing)}`;
    }

    const prints = (a) => `So ${a.name} prints ${formatted(a.printed)}: ` +
        (a.net === 0n ? 'the area exactly' : a.net === -AREA12 ? `short by the whole area, ${AREA_TEXT}`
            : `${exactly(a.net)} ${side(a.net)} ${AREA_TEXT}`);

    // A sum close by luck: what stripsum's last strip adds past the bound
    // comes within a tenth of what its strips fall short inside, so that the
    // two nearly cancel, however wide the strips.  The one rule for it.
    const byLuck = (a) => a.past > 0n && 10n * absolute(a.net) < absolute(a.inside);
    const LUCK = `the last strip's part past ${B_TEXT} cancels the shortfall to within a tenth`;
    const luckSaid = () => `That is luck: ${LUCK}`;

    const sentences = (...said) => said.filter(Boolean).map((one) => `${one}.`).join(' ');
    // What the page works out itself, marked so at the end of the text that
    // holds it: a caption's mark covers its figure or table, and a
    // section's note under its heading the section.
    const MARK = 'Worked out by this page.';
    function marked(element) {
        element.append(' ', Object.assign(document.createElement('span'), { className: 'computed', textContent: MARK }));
        return element;
    }
    // Text with each program's name as code, so that no name breaks at its hyphen.
    function say(element, text) {
        element.replaceChildren(...text.split(/(stripsum(?:-2)?)/).map((part, i) =>
            (i % 2 ? Object.assign(document.createElement('code'), { textContent: part }) : part)).filter((part) => part !== ''));
        return element;
    }

    function svgElement(tag, attributes, parent) {
        const element = document.createElementNS(SVG, tag);
        for (const [key, value] of Object.entries(attributes))
            element.setAttribute(key, value);
        parent?.appendChild(element);
        return element;
    }

    function label(svg, x, y, text, anchor) {
        svgElement('text', { x, y, 'text-anchor': anchor, 'font-size': 12 }, svg).textContent = text;
    }

    // The drawing of one program's rectangles on y = x², at the size it is
    // shown, so that its words are as large on a phone as anywhere; every
    // drawing on the same scale up to `xLimit`, which reaches the end of
    // stripsum's last strip wherever it can.  The area under the curve from
    // 0 to the bound is shaded, so that what the rectangles miss shows; the
    // part of stripsum's last rectangle past the bound is hatched.
    function draw(name, width, all, xLimit) {
        const figure = byId(`figure-${name}`);
        const holder = figure.querySelector('.drawing');
        const caption = byId(`caption-${name}`);
        const w = Math.max(shownWidth(holder), 260);
        const h = Math.round(Math.min(Math.max(w * 0.45, 200), 320));
        const [left, right, top, bottom] = [62, 14, 12, 30];
        const plotWidth = w - left - right;
        const plotHeight = h - top - bottom;
        const sx = (x) => left + (Math.min(x, xLimit) / xLimit) * plotWidth;
        const sy = (y) => top + plotHeight - (Math.min(y, TALLEST) / TALLEST) * plotHeight;
        const svg = svgElement('svg', { viewBox: `0 0 ${w} ${h}`, role: 'img',
            'aria-label': `Drawing of ${name}'s rectangles under y = x²` });

        // The grid, the axes and their ticks, labelled.
        const xStep = RIGHT_BOUND / (w < 420 ? 3 : 6);
        for (let x = 0; x <= xLimit; x += xStep) {
            svgElement('line', { class: 'gridline', x1: sx(x), y1: top, x2: sx(x), y2: sy(0) }, svg);
            svgElement('line', { class: 'tick', x1: sx(x), y1: sy(0), x2: sx(x), y2: sy(0) + 5 }, svg);
            label(svg, sx(x), h - 10, formatted(Math.round(x)), 'middle');
        }
        for (let y = 0; y <= TALLEST; y += TALLEST / (w < 420 ? 2 : 4)) {
            svgElement('line', { class: 'gridline', x1: left, y1: sy(y), x2: w - right, y2: sy(y) }, svg);
            svgElement('line', { class: 'tick', x1: left - 5, y1: sy(y), x2: left, y2: sy(y) }, svg);
            label(svg, left - 8, sy(y) + 4, formatted(Math.round(y)), 'end');
        }
        const curve = [];
        for (let i = 0; i <= 120; i++) {
            const x = (RIGHT_BOUND * i) / 120;
            curve.push(`${sx(x).toFixed(1)},${sy(x * x).toFixed(1)}`);
        }
        svgElement('path', { class: 'under-curve', d: `M ${sx(0)} ${sy(0)} L ${curve.join(' L ')} L ${sx(RIGHT_BOUND)} ${sy(0)} Z` }, svg);

        let words;
        if (all === null) {
            words = `${name} draws no rectangles: it refused the width.`;
            figure.dataset.rectangles = 'none';
            figure.dataset.drawn = 'none';
        } else if (all.length === 0) {
            words = `${name} draws no rectangles: none of width ${formatted(Math.abs(width))} fits inside 0 to ${B_TEXT}.`;
            figure.dataset.rectangles = '0';
            figure.dataset.drawn = 'none';
        } else {
            const count = all.length;
            const last = all[count - 1];
            const hatched = last[1] > RIGHT_BOUND && last[2] > 0;
            // Each rectangle as far as the bound; the rest of the last, past it, apart.
            const inside = all.map(([from, to, height]) => [from, Math.min(to, RIGHT_BOUND), height]);
            const staircase = (Math.abs(width) / xLimit) * plotWidth < NARROWEST_DRAWN;
            words = `${name}'s ${count === 1 ? 'one rectangle' : `${formatted(count)} rectangles`} of width ` +
                `${formatted(Math.abs(width))}, from 0 to ${formatted(last[1])}` +
                (staircase ? ', drawn as one staircase, too narrow to draw apart.' : '.');
            if (hatched)
                words += ` The part of the last past ${B_TEXT} is hatched.`;
            if (all[0][2] === 0)
                words += count === 1 ? ' It stands at x = 0, where the curve has height 0: there is nothing to draw.'
                    : ' The first, at x = 0, has height 0: there is nothing to draw of it.';
            // Where nothing is drawn, how far it would run is said once, above.
            if (last[1] > xLimit && !(count === 1 && all[0][2] === 0))
                words += ` It runs on to ${formatted(last[1])}, past the drawing's edge at ${formatted(xLimit)}.`;
            figure.dataset.rectangles = String(count);
            figure.dataset.drawn = staircase ? 'staircase' : 'rectangles';
            if (staircase) {
                let path = `M ${sx(0)} ${sy(0)}`;
                for (const [from, to, height] of inside)
                    path += ` L ${sx(from)} ${sy(height)} L ${sx(to)} ${sy(height)}`;
                path += ` L ${sx(inside[count - 1][1])} ${sy(0)} Z`;
                svgElement('path', { class: `staircase ${name}`, d: path }, svg);
            } else {
                for (const [from, to, height] of inside)
                    svgElement('rect', { class: `rectangle ${name}`, x: sx(from), y: sy(height),
                        width: Math.max(sx(to) - sx(from), 0), height: sy(0) - sy(height) }, svg);
            }
            if (hatched)
                svgElement('rect', { class: 'rectangle overhang', x: sx(RIGHT_BOUND), y: sy(last[2]),
                    width: Math.max(sx(last[1]) - sx(RIGHT_BOUND), 1), height: sy(0) - sy(last[2]) }, svg);
        }
        svgElement('polyline', { class: 'curve', points: curve.join(' ') }, svg);
        svgElement('line', { class: 'axis', x1: left, y1: sy(0), x2: w - right, y2: sy(0) }, svg);
        svgElement('line', { class: 'axis', x1: left, y1: sy(0), x2: left, y2: top }, svg);
        svgElement('line', { class: 'axis bound', x1: sx(RIGHT_BOUND), y1: sy(0), x2: sx(RIGHT_BOUND), y2: top }, svg);
        label(svg, left + 6, top + 12, 'y = x²', 'start');
        say(caption, words);
        if (all !== null)
            marked(caption);
        holder.replaceChildren(svg);
    }

    // The sums with the numbers put in, beside what each program printed.
    function putIn(name, width, ran) {
        const holder = byId(`formula-${name}`);
        const printed = printedArea(ran);
        const paragraph = document.createElement('p');
        holder.replaceChildren(paragraph);
        if (width === null || printed === null) {
            say(paragraph, `${name} did not accept the width: there is nothing to put in.`);
            return;
        }
        const d = width;
        let text, n;
        if (name === 'stripsum') {
            // Every left edge below the bound: the bound / d rounded up, the m of the sum.
            n = (BOUND + d - 1n) / d;
            text = `${name} adds the m left edges 0, d, …, (m − 1)·d below ${B_TEXT}: ` +
                `m = ⌈${B_TEXT} / ${formatted(d)}⌉ = ` +
                `${formatted(n)}, and d·(0² + d² + … + ((m − 1)·d)²) = d³·(m − 1)·m·(2m − 1) / 6 = ` +
                `${factor(d)}³·${factor(n - 1n)}·${factor(n)}·${factor(2n * n - 1n)} / 6`;
        } else {
            // The bound / d truncated toward zero, as the program divides.
            n = BOUND / d;
            text = `${name} takes n = ${B_TEXT} / ${factor(d)}, truncated toward zero, = ${formatted(n)}, and ` +
                `d³·n·(n − 1)·(2n − 1) / 6 = ${factor(d)}³·${factor(n)}·${factor(n - 1n)}·${factor(2n * n - 1n)} / 6`;
        }
        const sum = d ** 3n * n * (n - 1n) * (2n * n - 1n) / 6n;
        say(paragraph, `${text} = ${formatted(sum)}; ${name} printed ${formatted(printed)}` +
            (sum === printed ? ', the same.' : ', which is not that.'));
        paragraph.dataset.sum = String(sum);
    }

    // For a few strips, each one: k, x, x², d·x² and the running total, its
    // last row set against what the program printed.
    function stripTable(name, width, all, ran) {
        const printed = printedArea(ran);
        if (all === null || printed === null)
            return say(document.createElement('p'), `${name} did not accept the width: it has no strips to list.`);
        if (all.length > MOST_STRIPS_LISTED || all.length === 0) {
            return say(document.createElement('p'), all.length === 0 ? `${name} counts no strips at d = ${formatted(width)}.`
                : `${name} counts ${formatted(all.length)} strips at d = ${formatted(width)}: ` +
                  `too many to list one by one; ${width < 0 ? '|d|' : 'widths'} of ${formatted(fewEnoughFrom[name])} ` +
                  `or more ${width < 0 ? 'gives' : 'give'} ${MOST_STRIPS_LISTED} or fewer.`);
        }
        const d = BigInt(Math.abs(width));
        const rightEdges = name === 'stripsum-2' && width < 0;
        const table = document.createElement('table');
        table.className = 'strips';
        const caption = table.createCaption();
        caption.id = `strip-caption-${name}`;
        say(caption, `${name}, d = ${formatted(width)}` +
            (rightEdges ? ': each strip at the height of its right edge, x = k·|d|' : ': x = k·d, each strip\'s left edge'));
        const head = table.createTHead().insertRow();
        for (const heading of ['k', 'x', 'x²', `${rightEdges ? '|d|' : 'd'}·x²`, 'running total']) {
            const cell = document.createElement('th');
            cell.scope = 'col';
            cell.textContent = heading;
            head.appendChild(cell);
        }
        const body = table.createTBody();
        let total = 0n;
        all.forEach(([from, to], index) => {
            const x = BigInt(rightEdges ? to : from);
            total += d * x * x;
            const row = body.insertRow();
            for (const value of [rightEdges ? index + 1 : index, x, x * x, d * x * x, total])
                row.insertCell().textContent = formatted(value);
        });
        const foot = table.createTFoot().insertRow();
        const said = foot.insertCell();
        said.colSpan = 4;
        say(said, `${name} printed`);
        foot.insertCell().textContent = formatted(printed);
        table.dataset.total = String(total);
        return framed(table);
    }

    // A table that may be wider than its frame, as on a phone: where it is,
    // the frame scrolls, and takes the focus, so that the keyboard scrolls
    // it too, as a region named by the table's caption; where the table
    // fits, the frame is no stop of the Tab key.  Looked at as their sizes
    // change, when the page has been laid out anyway.
    function fit(holder) {
        const table = holder.querySelector('table');
        if (table !== null && holder.scrollWidth > holder.clientWidth) {
            holder.tabIndex = 0;
            holder.setAttribute('role', 'region');
            holder.setAttribute('aria-labelledby', table.caption.id);
        } else {
            for (const attribute of ['tabindex', 'role', 'aria-labelledby'])
                holder.removeAttribute(attribute);
        }
    }
    const frames = new ResizeObserver((entries) => {
        for (const { target } of entries)
            fit(target.closest('.table-holder'));
    });
    function watch(holder) {
        frames.observe(holder);
        const table = holder.querySelector('table');
        if (table !== null)
            frames.observe(table);
    }
    // Frames about to be replaced are no longer looked at.
    function unwatch(container) {
        for (const holder of container.querySelectorAll('.table-holder')) {
            frames.unobserve(holder);
            const table = holder.querySelector('table');
            if (table !== null)
                frames.unobserve(table);
        }
    }
    function framed(table) {
        const holder = document.createElement('div');
        holder.className = 'table-holder';
        holder.appendChild(table);
        watch(holder);
        return holder;
    }

    // The same strips as a program's, inside 0 to the bound (stripsum's
    // last one cut at it), summed by their left edges, right edges and
    // midpoints, as trapezoids, and the area under the curve over them, in
    // twelfths: `whole` strips of width w from 0, then any cut one, each
    // rule by the sums of k and of k² it comes to.
    function fourWays(a) {
        const whole = a.end > BOUND ? a.n - 1n : a.n;
        const cubed = a.w ** 3n;
        const squares = (m) => ((m - 1n) * m * (2n * m - 1n)) / 6n;  // 0² + 1² + … + (m − 1)²
        const counting = (m) => (m * (m - 1n)) / 2n;                   // 0 + 1 + … + (m − 1)
        const sums = {
            left: 12n * cubed * squares(whole),
            right: 12n * cubed * squares(whole + 1n),
            midpoints: 3n * cubed * (4n * squares(whole) + 4n * counting(whole) + whole),
            trapezoids: 6n * cubed * (squares(whole) + squares(whole + 1n)),
            curve: 4n * (whole * a.w) ** 3n,
        };
        if (whole < a.n) {
            const x = whole * a.w;
            const cut = BOUND - x;
            sums.left += 12n * cut * x * x;
            sums.right += 12n * cut * BOUND * BOUND;
            sums.midpoints += 3n * cut * (x + BOUND) ** 2n;
            sums.trapezoids += 6n * cut * (x * x + BOUND * BOUND);
            sums.curve += AREA12 - 4n * x ** 3n;
        }
        return sums;
    }
    // Where the midpoints and the trapezoids come closest: at d = 1.
    const AT_ONE = fourWays({ n: BOUND, w: 1n, end: BOUND });

    // A program's strips inside the bound summed four ways, each against
    // the area, and what that shows.
    function explain(a) {
        const sums = fourWays(a);
        const table = document.createElement('table');
        table.className = 'ways';
        const caption = table.createCaption();
        caption.id = `ways-caption-${a.name}`;
        say(caption, `${a.name}'s strips inside 0 to ${formatted(a.covered)}, summed four ways`);
        const head = table.createTHead().insertRow();
        head.innerHTML = '<th scope="col">strips summed by</th><th scope="col">sum <span class="computed">worked out by this page</span></th>' +
            `<th scope="col">minus ${AREA_TEXT} <span class="computed">worked out by this page</span></th>`;
        const own = ` (${a.name}'s rule)`;
        const body = table.createTBody();
        const row = (part, rule, value, difference) => {
            const line = part.insertRow();
            const heading = document.createElement('th');
            heading.scope = 'row';
            line.appendChild(say(heading, rule));
            line.insertCell().textContent = exactly(value);
            line.insertCell().textContent = difference === null ? '' : signed(difference);
        };
        for (const [rule, value] of [[`left edges${a.byRight ? '' : own}`, sums.left], ['midpoints', sums.midpoints],
            ['trapezoids', sums.trapezoids], [`right edges${a.byRight ? own : ''}`, sums.right],
            [`the curve itself, 0 to ${formatted(a.covered)}`, sums.curve]])
            row(body, rule, value, value - AREA12);
        if (a.end > BOUND) {
            const foot = table.createTFoot();
            row(foot, `and the last strip past ${B_TEXT}, which ${a.name} adds too`, a.past, null);
            row(foot, `what ${a.name} prints`, 12n * a.printed, a.net);
        }
        const note = [];
        if (a.covered === BOUND)
            note.push(`So ${exactly(sums.left)} ≤ ${AREA_TEXT} ≤ ${exactly(sums.right)}` + (a.end === BOUND
                ? `, and right − left = ${a.byRight ? '|d|' : 'd'}·f(${B_TEXT}) = ${formatted(a.w)}·${B_TEXT}² = ` +
                  exactly(sums.right - sums.left) : ''));
        else
            note.push(`They stop at ${formatted(a.end)}, so every row also misses the end from ${formatted(a.end)} ` +
                `to ${B_TEXT}: ${exactly(a.missing)}`);
        const spread = say(document.createElement('p'), sentences(...note));
        spread.className = 'spread';
        return { said: sentences(counted(a), within(a), beyond(a), prints(a), byLuck(a) && luckSaid()), table, spread };
    }
    // What holds for the strips summed four ways at every width, said once under both drawings.
    const landing = (sum) => (sum === AREA12 ? 'on the area' : `${exactly(sum - AREA12)} ${side(sum - AREA12)}`);
    marked(say(byId('ways-note'), sentences(
        'f(x) = x² rises, so left edges fall short of the curve and right edges rise above it',
        `At d = 1, midpoints land ${landing(AT_ONE.midpoints)} the area and trapezoids ${landing(AT_ONE.trapezoids)}`)));

    // The programs' answers beside the field, each one line on a phone, so
    // that the bar holding them stays short: each one's output, or that it
    // refused the width, and its exit status; the panels below show its
    // message.
    function answer(name, ran) {
        const line = byId(`answer-${name}`);
        line.querySelector('.said').textContent = ran.status === 0 ? 'printed' : `refused it (exit status ${ran.status})`;
        line.querySelector('samp').textContent = ran.status === 0 ? ran.output.trim() : '';
    }

    // Under the field: what the programs take from the text, and what
    // they leave unread after it.
    function showReading(text) {
        const note = byId('reading');
        const taken = /^[ \t\n\v\f\r]*([+-]?[0-9]+)/.exec(text);
        const marked = (part) => Object.assign(document.createElement('mark'), { className: 'unread', textContent: part });
        const code = (part) => Object.assign(document.createElement('code'), { textContent: part });
        if (text.trim() === '') {
            note.textContent = 'Read: a line with no width on it.';
        } else if (taken === null) {
            const dash = /^[ \t\n\v\f\r]*[\u2010-\u2015\u2212\ufe63\uff0d]/.test(text);
            note.replaceChildren('Read: no number; left unread: ', marked(text),
                dash ? '. Only the hyphen-minus, -, is a sign.' : '.');
        } else {
            const rest = text.slice(taken[0].length);
            note.replaceChildren('Read: ', code(taken[1]), ...(rest ? ['; left unread: ', marked(rest), '.'] : ['.']));
        }
    }

    function show(name, ran) {
        answer(name, ran);
        const panel = byId(`run-${name}`);
        panel.querySelector('.stdout').textContent = ran.output;
        panel.querySelector('.stderr').textContent = ran.error;
        panel.querySelector('.status').textContent = String(ran.status);
        const row = byId(`area-${name}`);
        const printed = printedArea(ran);
        row.querySelector('.area').textContent = printed === null ? '—' : formatted(printed);
        row.querySelector('.difference').textContent = printed === null ? '—' : signed(12n * printed - AREA12);
    }

    for (const name of PROGRAMS) {
        const panel = byId('program-panel').content.firstElementChild.cloneNode(true);
        panel.id = `run-${name}`;
        panel.setAttribute('aria-labelledby', `name-${name}`);
        panel.querySelector('h3').id = `name-${name}`;
        panel.querySelector('.key').classList.add(name);
        say(panel.querySelector('.name'), name);
        byId('programs').appendChild(panel);
    }

    // What the last input gave, to draw again at another size and to announce.
    let latest = null;
    let settling = 0;
    let scrolling = false;

    function drawAll() {
        if (latest === null)
            return;
        const { width, counted: strips } = latest;
        const stripsumRight = strips[0] && strips[0].length ? strips[0][strips[0].length - 1][1] : 0;
        const xLimit = Math.min(Math.max(RIGHT_BOUND, stripsumRight), 2 * RIGHT_BOUND);
        PROGRAMS.forEach((name, i) => draw(name, Number(width), strips[i], xLimit));
    }

    const quoted = (text) => `“${text}”`;

    function sentence() {
        const { text, width, ran, accounts } = latest;
        const about = width === null ? `For ${quoted(text)}` : `For d = ${formatted(width)}`;
        const parts = PROGRAMS.map((name, i) => (accounts[i] === null
            ? `${name} refused it, saying ${quoted(ran[i].error.trim() || `exit status ${ran[i].status}`)}`
            : `${name} printed ${formatted(accounts[i].printed)}, with ${plural(accounts[i].n, 'rectangle')}, ` +
              fromArea(accounts[i].net)));
        return `${about}: ${parts.join('; ')}.` + (accounts.some(Boolean) ? ` ${MARK}` : '');
    }

    // A question's answer: what it asks, in a few words, then at most three
    // sentences of why, each naming its program; all of it from what the
    // programs printed for the question's width.
    function answerTo(kind) {
        const { width: d, accounts: [loop, formula] } = latest;
        const both = loop !== null && formula !== null;
        const divides = d !== null && d > 0n && BOUND % d === 0n;
        const width = formatted(d ?? 0n);
        const printed = (a) => formatted(a.printed);
        const because = divides ? `because ${width} divides ${B_TEXT}` : `though ${width} does not divide ${B_TEXT}`;
        // Where d does not divide the bound, how far each program's strips
        // reach; an answer that has said already why leaves out the why.
        const reach = (formulaReach, said = false) => `${said ? '' : `${width} does not divide ${B_TEXT}: `}` +
            `stripsum's strips run on to ${formatted(loop.end)}, and stripsum-2${formulaReach}`;
        // Where the strips end at the bound, nothing happens past it to say.
        const rest = (a) => [within(a), a.end === BOUND ? null : beyond(a)].filter(Boolean).join('; ');
        // What stripsum printed at another width, where it can be run.
        const stripsumAt = (other) => {
            try {
                return printedArea(run('stripsum', String(other)));
            } catch {
                return null;
            }
        };
        if (kind === 'good' && loop !== null) {
            const trusted = 100n * absolute(loop.inside) < AREA12;
            const luck = !trusted && byLuck(loop);
            const one = d === 1n ? null : stripsumAt(1);
            const atOne = one === null ? null : account('stripsum', 1, rectangles('stripsum', 1), one);
            return [trusted ? `Yes: ${fromArea(loop.net)}, from ${plural(loop.n, 'narrow strip')}`
                : luck ? `Close (${exactly(loop.net)} ${side(loop.net)} the area), but only by luck`
                    : `No: it lands ${fromArea(loop.net)}`,
            within(loop), beyond(loop), atOne === null ? prints(loop)
                : `So stripsum prints ${printed(loop)}, ${fromArea(loop.net)}: ` +
                  `${absolute(loop.net) < absolute(atOne.net) ? 'closer than' : 'no closer than'} at d = 1, where ` +
                  `its ${plural(atOne.n, 'strip')} land ${fromArea(atOne.net)}`];
        }
        if (kind === 'where' && loop !== null) {
            const far = 2n * absolute(loop.net) >= AREA12;
            const where = loop.net === 0n ? 'On the area exactly' : `${far ? 'Far ' : ''}${side(loop.net)}`;
            return [`${where[0].toUpperCase()}${where.slice(1)}: stripsum prints ${printed(loop)}, ${fromArea(loop.net)}`,
                counted(loop), within(loop), beyond(loop)];
        }
        if (both && loop.printed === formula.printed) {
            const same = divides ? `With d = ${width}, stripsum and stripsum-2 both count the same ` +
                `${loop.n === 1n ? 'one strip' : plural(loop.n, 'strip')}, from 0 to ${B_TEXT}`
                : reach(` counts ${formula.n === 0n ? 'none' : plural(formula.n, 'strip')}`);
            const one = loop.n === 1n ? `${formula.n === 1n ? 'Their' : "stripsum's"} one strip stands at x = 0, ` +
                'where the curve has height 0, so it adds nothing' : within(loop);
            if (kind === 'how-close' && divides)
                return [`Within ${exactly(loop.net)}: both print ${printed(loop)}, ${side(loop.net)} the area`, same,
                    'stripsum and stripsum-2 make each strip as tall as the curve at its left edge, so each falls ' +
                    'short of the rising curve',
                    `With n strips, stripsum and stripsum-2 fall about ${B_TEXT}³ / (2n) short once n is large: ` +
                    'narrower strips come closer'];
            if (kind === 'agree' || kind === 'which-closer')
                return [`${kind === 'agree' ? 'Yes' : 'Neither'}: both print ${printed(loop)}, ${because}`,
                    divides ? `stripsum's last strip then ends at ${B_TEXT} exactly, so both count the same ` +
                        plural(loop.n, 'strip') : same,
                    divides ? `Where d divides ${B_TEXT}, both print ${B_TEXT}·(${B_TEXT} − d)·(` +
                        `${formatted(2n * BOUND)} − d) / 6, here ${B_TEXT}·${formatted(BOUND - d)}·` +
                        `${formatted(2n * BOUND - d)} / 6 = ${formatted(lawArea(d))}` : null,
                    `That is ${fromArea(loop.net)}`].filter(Boolean);
            return [`${loop.printed === 0n ? 'Nothing: both' : 'Both'} print ${printed(loop)}, ${fromArea(loop.net)}`,
                same, one];
        }
        if (both) {
            // Why the two land where they do: stripsum's last strip past the
            // bound makes up some of its shortfall; stripsum-2 leaves out the
            // end of the span, where the curve is tallest.
            const made = loop.past > absolute(loop.inside) ? 'more than making up for that'
                : loop.past === absolute(loop.inside) ? 'making up all of that'
                    : 2n * loop.past > absolute(loop.inside) ? 'making up more than half of that'
                        : 'making up less than half of that';
            const [near, far] = absolute(loop.net) <= absolute(formula.net) ? [loop, formula] : [formula, loop];
            return [kind === 'agree' ? `No: stripsum prints ${printed(loop)} and stripsum-2 prints ${printed(formula)}, ` +
                `because ${width} does not divide ${B_TEXT}`
                : `${near.name}: ${fromArea(near.net)}, against ${far.name}'s ${exactly(far.net)} ${side(far.net)}`,
                reach(`'s stop at ${formatted(formula.end)}`, kind === 'agree'),
                `stripsum falls ${exactly(loop.inside)} short inside 0 to ${B_TEXT}, and its last strip adds ` +
                `${exactly(loop.past)} past it, ${made}`,
                `stripsum-2 falls ${exactly(formula.inside)} short inside 0 to ${formatted(formula.end)}, and loses ` +
                `${exactly(formula.missing)} more from ${formatted(formula.end)} to ${B_TEXT}, where the curve is tallest`];
        }
        // One program or none accepted the width: what each made of it, and
        // why stripsum refuses a negative width.  stripsum-2's strips then
        // stand at their right edges, |d|, 2|d|, ...: the heights of
        // stripsum's at |d| but for its first, of height 0, where both
        // programs print the same.
        const accounts = [loop, formula];
        const said = [PROGRAMS.map((name, i) => (accounts[i] === null ? `${name} refuses it`
            : `${name} prints ${printed(accounts[i])}, ${fromArea(accounts[i].net)}`)).join('; ')];
        if (loop === null && d !== null && d < 0n)
            said.push(`stripsum refuses a negative width: its left edges 0, d, 2d, … would move away from ${B_TEXT}`);
        for (const a of accounts.filter(Boolean)) {
            const mirrored = a.byRight ? stripsumAt(-d) : null;
            said.push(counted(a), mirrored === a.printed ? `stripsum prints the same at d = ${formatted(-d)}: its one ` +
                'strip more, at x = 0, has height 0' : rest(a));
        }
        return said.filter(Boolean);
    }

    // How an input asks to be heard: typing is shown and not read aloud, so
    // that slow typing says no more than fast; Enter, a preset or a step
    // back through the history is read at once, and the slider once it is still.
    const SILENT = 0;
    const AT_ONCE = 1;
    const SETTLED = 2;

    function update(heard = SILENT, kept = true) {
        // Until the modules are compiled there is nothing to run; then the field's text is run.
        if (!modules.stripsum)
            return;
        const text = widthInput.value;
        let ran;
        try {
            ran = PROGRAMS.map((name) => run(name, text));
        } catch (error) {
            results.dataset.state = 'failed';
            fail(COULD_NOT_RUN, error);
            return;
        }
        if (failure.dataset.what === COULD_NOT_RUN)
            failure.hidden = true;
        const width = widthOf(text);
        const strips = PROGRAMS.map((name, i) => (printedArea(ran[i]) === null ? null : rectangles(name, Number(width))));
        const accounts = PROGRAMS.map((name, i) => (strips[i] === null ? null
            : account(name, Number(width), strips[i], printedArea(ran[i]))));
        latest = { text, width, ran, counted: strips, accounts };
        PROGRAMS.forEach((name, i) => {
            show(name, ran[i]);
            byId(`area-${name}`).querySelector('.count').textContent =
                strips[i] === null ? '—' : formatted(strips[i].length);
            putIn(name, width, ran[i]);
            const holder = byId(`why-${name}`);
            unwatch(holder);
            if (accounts[i] === null || accounts[i].n === 0n) {
                holder.replaceChildren();
            } else {
                // The parts of the sum are the page's own working, marked so by the figure's caption.
                const parts = explain(accounts[i]);
                holder.replaceChildren(say(document.createElement('p'), parts.said), framed(parts.table), parts.spread);
            }
        });
        byId('ways-note').hidden = !accounts.some((a) => a !== null && a.n > 0n);
        showReading(text);
        // Typed on a short screen, the answer is kept in view under the field,
        // once a frame, when the page is laid out for it anyway.
        if (document.activeElement === widthInput && !scrolling) {
            scrolling = true;
            requestAnimationFrame(() => {
                scrolling = false;
                byId('answer').scrollIntoView({ block: 'nearest' });
            });
        }
        unwatch(byId('strip-tables'));
        byId('strip-tables').replaceChildren(...(accounts.some(Boolean) ? PROGRAMS.map((name, i) =>
            stripTable(name, Number(width), strips[i], ran[i]))
            : [say(document.createElement('p'), 'Neither program accepted the width: there are no strips to list.')]));
        drawAll();
        // The slider shows the width that was run, or, where it cannot, no
        // width at all; it then waits at the end nearest the width read, so
        // that moving it starts there and not from a width half typed.
        const onSlider = width !== null && width >= 1n && width <= BOUND;
        if (width !== null)
            slider.value = String(width < 1n ? 1n : width > BOUND ? BOUND : width);
        slider.classList.toggle('unset', !onSlider);
        const off = width === null ? 'no whole number was read'
            : `${formatted(width)} is ${width < 1n ? 'below 1' : `past ${B_TEXT}`}`;
        slider.setAttribute('aria-valuetext', onSlider ? String(width)
            : `none: ${off}; moved, the slider starts from ${slider.value}`);
        markChart();
        results.dataset.input = text;
        results.dataset.state = 'done';
        // One sentence for a screen reader when asked, a short one for an
        // empty field; the width, once still, kept in the page's address.
        clearTimeout(settling);
        if (heard === AT_ONCE)
            announce();
        settling = setTimeout(() => {
            if (heard === SETTLED)
                announce();
            if (kept)
                remember(text);
        }, SETTLED_AFTER_MS);
    }

    function announce() {
        status.textContent = latest.text.trim() === '' ? 'No width typed.' : sentence();
    }

    // The width in the address, as #d=7: a link to it opens it, and Back
    // and Forward step through the widths tried.
    const fragmentOf = (text) => `#d=${encodeURIComponent(text)}`;
    function widthInAddress() {
        const match = /^#d=(.*)$/s.exec(location.hash);
        try {
            return match ? decodeURIComponent(match[1]) : null;
        } catch {
            return null;
        }
    }
    // Kept by a history entry of its own, not by going to the fragment,
    // which would make the page look for it and lay itself out anew.
    function remember(text) {
        if (widthInAddress() !== text)
            history.pushState(null, '', fragmentOf(text));
    }

    // The chart of what each program prints for every width from 1 to the
    // bound, run in a worker: twice the bound's instances of the modules,
    // and the garbage they leave, never hold up what the reader does; only
    // drawing the chart and its table, a few tasks of a few milliseconds,
    // is left to the page.
    const chartRuns = { stripsum: [], 'stripsum-2': [] };
    const nextTask = new MessageChannel();

    // In the worker: each program on every width, posted back in one message.
    function sweepWidths({ data: { modules: compiled, bound } }, runOne, shim) {
        try {
            const runs = {};
            for (const [name, module] of Object.entries(compiled)) {
                runs[name] = [];
                for (let d = 1; d <= bound; d++)
                    runs[name][d] = runOne(shim, module, name, String(d));
            }
            postMessage({ runs });
        } catch (error) {
            postMessage({ error: String(error) });
        }
    }

    function runChart() {
        convergence.dataset.state = 'running';
        const stopped = (error) => {
            convergence.dataset.state = 'failed';
            byId('chart-caption').textContent = 'No chart: the programs could not run for it.';
            byId('chart-details').textContent = '';
            fail('The programs could not run for the chart', error);
        };
        const source = `${shimSource}\nonmessage = (event) => (${sweepWidths})(event, ${runModule}, wasiShim);\n`;
        const address = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
        let worker;
        try {
            worker = new Worker(address);
        } catch (error) {
            stopped(error);
            return;
        }
        worker.onerror = (event) => stopped(event.message);
        worker.onmessage = ({ data }) => {
            worker.terminate();
            URL.revokeObjectURL(address);
            if (data.error !== undefined) {
                stopped(data.error);
                return;
            }
            for (const name of PROGRAMS)
                data.runs[name].forEach((ran, d) => {
                    chartRuns[name][d] = printedArea(ran);
                });
            const steps = [() => steps.unshift(...drawChart(true)), ...chartTableSteps()];
            nextTask.port1.onmessage = () => {
                steps.shift()();
                if (steps.length)
                    nextTask.port2.postMessage(null);
                else
                    convergence.dataset.state = 'done';
            };
            nextTask.port2.postMessage(null);
        };
        worker.postMessage({ modules, bound: RIGHT_BOUND });
    }

    // Superscript digits, for the powers of ten on the chart's axis.
    const raised = (k) => String(k).replace(/[0-9-]/g, (c) => '⁰¹²³⁴⁵⁶⁷⁸⁹'[c] ?? '⁻');
    // Where the chart draws: set by each drawing, used to mark the width now run.
    let chartScale = null;
    const errorOf = (area) => Number(12n * area - AREA12) / 12;

    // Each program's printed area less the area, against B / d, the
    // number of strips as if a part strip counted as a part, on log–log
    // axes, where an error that shrinks as 1/n is a line of slope −1.
    // Above the area is the upper half, below it the lower, each on the
    // same log scale away from the middle, and the marks point up or down.
    // Placed at B / d, not at the whole count, the many widths that share a
    // count spread out.  In steps, it leaves its points to the steps it returns.
    const POINTS_A_STEP = 300;
    function drawChart(inSteps = false) {
        const holder = byId('chart');
        const w = Math.max(shownWidth(holder), 260);
        const h = Math.round(Math.min(Math.max(w * 0.7, 360), 560));
        const [left, right, top, bottom] = [62, 14, 14, 48];
        const marks = [];
        for (const name of PROGRAMS)
            chartRuns[name].forEach((area, d) => {
                if (area !== null && area !== undefined)
                    marks.push({ name, d, area, error: errorOf(area) });
            });
        const cube = RIGHT_BOUND ** 3;
        // Below the area, where d = B / n: the same n strips by their
        // midpoints, and the left sum both programs print.
        const midpoint = (n) => cube / (12 * n * n);
        const law = (n) => (cube * (3 * n - 1)) / (6 * n * n);
        const sizes = marks.filter((mark) => mark.error !== 0).map((mark) => Math.abs(mark.error));
        const lowest = Math.floor(Math.log10(Math.min(...sizes, midpoint(RIGHT_BOUND))));
        const highest = Math.ceil(Math.log10(Math.max(...sizes, law(1))));
        const middle = (top + h - bottom) / 2;
        const gap = 6;
        const half = middle - top - gap;
        const sx = (n) => left + (Math.log10(n) / Math.log10(RIGHT_BOUND)) * (w - left - right);
        const sy = (e) => (e === 0 ? middle
            : middle - Math.sign(e) * (gap + ((Math.log10(Math.abs(e)) - lowest) / (highest - lowest)) * half));
        const svg = svgElement('svg', { viewBox: `0 0 ${w} ${h}`, role: 'img',
            'aria-label': 'Chart of each printed area less the area, against the number of strips' });
        const defs = svgElement('defs', {}, svg);
        svgElement('path', { id: 'mark-above', d: 'M0 -3.5 L3.5 2.5 L-3.5 2.5 Z' }, defs);
        svgElement('path', { id: 'mark-below', d: 'M0 3.5 L3.5 -2.5 L-3.5 -2.5 Z' }, defs);
        svgElement('path', { id: 'mark-exact', d: 'M0 -3.5 L3.5 0 L0 3.5 L-3.5 0 Z' }, defs);
        // Every power of ten on both sides, or every other where they would crowd.
        const step = half / (highest - lowest) < 16 ? 2 : 1;
        for (let k = lowest; k <= highest; k += step)
            for (const sign of [1, -1]) {
                const y = sy(sign * 10 ** k);
                svgElement('line', { class: 'gridline', x1: left, y1: y, x2: w - right, y2: y }, svg);
                label(svg, left - 6, y + 4, `${sign < 0 ? '−' : ''}10${raised(k)}`, 'end');
            }
        for (const n of (w < 420 ? [1, 10, 100, 1000, 10000] : [1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000])
            .filter((n) => n <= RIGHT_BOUND)) {
            svgElement('line', { class: 'gridline', x1: sx(n), y1: top, x2: sx(n), y2: h - bottom }, svg);
            svgElement('line', { class: 'tick', x1: sx(n), y1: h - bottom, x2: sx(n), y2: h - bottom + 5 }, svg);
            label(svg, sx(n), h - bottom + 18, formatted(n), 'middle');
        }
        svgElement('line', { class: 'axis', x1: left, y1: h - bottom, x2: w - right, y2: h - bottom }, svg);
        svgElement('line', { class: 'axis', x1: left, y1: top, x2: left, y2: h - bottom }, svg);
        svgElement('line', { class: 'axis area-line', x1: left, y1: middle, x2: w - right, y2: middle }, svg);
        label(svg, w - right - 4, top + 14, 'above the area', 'end');
        label(svg, w - right - 4, h - bottom - 6, 'below the area', 'end');
        label(svg, (left + w - right) / 2, h - 6, `strips, ${B_TEXT} / d (log scale)`, 'middle');
        const yTitle = svgElement('text', { x: 0, y: 0, 'text-anchor': 'middle', 'font-size': 12,
            transform: `translate(14 ${middle}) rotate(-90)` }, svg);
        yTitle.textContent = `printed minus ${AREA_TEXT} (log scale)`;
        const divisors = [];
        for (let d = 1; d <= RIGHT_BOUND; d++)
            if (RIGHT_BOUND % d === 0)
                divisors.push(d);
        // The law's line, through every divisor's cross, and the midpoints' line, worked out.
        const along = (f, extra) => {
            const at = [...extra];
            for (let i = 0; i <= 80; i++)
                at.push(RIGHT_BOUND ** (i / 80));
            return at.sort((a, b) => a - b).map((n) => `${sx(n).toFixed(2)},${sy(-f(n)).toFixed(2)}`).join(' ');
        };
        svgElement('polyline', { class: 'law-line', points: along(law, divisors.map((d) => RIGHT_BOUND / d)) }, svg);
        svgElement('polyline', { class: 'midpoint', points: along(midpoint, []) }, svg);
        // The points, made by the parser from text that holds only program
        // names and numbers, a few hundred at a time: at load each few
        // hundred is a task of its own.
        const points = svgElement('g', {}, svg);
        const fills = [];
        const shape = (error) => (error > 0 ? 'above' : error < 0 ? 'below' : 'exact');
        for (let from = 0; from < marks.length; from += POINTS_A_STEP)
            fills.push(() => points.insertAdjacentHTML('beforeend', marks.slice(from, from + POINTS_A_STEP)
                .map((mark) => `<use class="point ${mark.name} ${shape(mark.error)}" href="#mark-${shape(mark.error)}" ` +
                    `x="${sx(RIGHT_BOUND / mark.d).toFixed(2)}" y="${sy(mark.error).toFixed(2)}" ` +
                    `data-program="${mark.name}" data-d="${mark.d}" data-printed="${mark.area}"></use>`).join('')));
        if (!inSteps)
            fills.forEach((fill) => fill());
        byId('key-exact').hidden = !marks.some((mark) => mark.error === 0);
        // The law, marked only at the widths where it holds: those that divide the bound.
        for (const d of divisors) {
            const [x, y] = [sx(RIGHT_BOUND / d), sy(errorOf(lawArea(BigInt(d))))];
            const cross = svgElement('path', { class: 'law', d: `M ${x - 4} ${y - 4} L ${x + 4} ${y + 4} M ${x - 4} ${y + 4} L ${x + 4} ${y - 4}` }, svg);
            cross.dataset.d = String(d);
        }
        svgElement('g', { id: 'chart-current' }, svg);
        holder.replaceChildren(svg);
        chartScale = { sx, sy };
        describeChart(divisors);
        markChart();
        return inSteps ? fills : [];
    }

    // What the caption and the chart's details say of the runs, worked out from them.
    function describeChart(divisors) {
        const loop = chartRuns.stripsum;
        const formula = chartRuns['stripsum-2'];
        const ran = (area) => area !== null && area !== undefined;
        const lawHolds = divisors.every((d) => loop[d] === lawArea(BigInt(d)) && formula[d] === lawArea(BigInt(d)));
        const others = loop.flatMap((area, d) => (ran(area) && RIGHT_BOUND % d !== 0 ? [d] : []));
        const above = others.filter((d) => 12n * loop[d] > AREA12).length;
        const below = others.filter((d) => 12n * loop[d] < AREA12).length;
        const onIt = others.length - above - below;
        const formulaAbove = formula.filter((area) => ran(area) && 12n * area > AREA12).length;
        say(byId('chart-caption'), sentences(
            `Each printed area minus ${AREA_TEXT}, for every width d from 1 to ${B_TEXT}, at ${B_TEXT} / d ` +
            'strips, on log scales: above the area upward, below it downward',
            lawHolds ? `Where d divides ${B_TEXT}, both programs sit on the law's line, which closes in as 1/n`
                : `Where d divides ${B_TEXT}, the programs do not both sit on the law's line`,
            `Elsewhere stripsum lands above the area at ${plural(above, 'width')} and below it at ${formatted(below)}` +
            (onIt ? `, and on it at ${formatted(onIt)}` : '') +
            `; stripsum-2 ${formulaAbove ? `lands above it at ${plural(formulaAbove, 'width')}` : 'never lands above it'}`));
        marked(byId('chart-caption'));

        const said = [];
        const distance = (d) => absolute(12n * loop[d] - AREA12);
        if (lawHolds) {
            said.push([`With d = ${B_TEXT} / n, both print ${B_TEXT}³·(n − 1)·(2n − 1) / (6n²), which is ` +
                `${B_TEXT}³ / 3 less ${B_TEXT}³·(3n − 1) / (6n²): as n grows it tends to ${B_TEXT}³ / 3 = ` +
                `${AREA_TEXT}, about ${B_TEXT}³ / (2n) below it`, `At d = 1, n = ${B_TEXT}, both print ` +
                `${formatted(loop[1])}, ${fromArea(12n * loop[1] - AREA12)}`]);
            const next = divisors.find((d) => d > 1);
            if (next !== undefined) {
                const slope = Math.log(Number(distance(1)) / Number(distance(next))) / Math.log(next);
                said.push([`From n = ${formatted(RIGHT_BOUND / next)} to ${B_TEXT} strips the law's distance goes ` +
                    `from ${exactly(distance(next))} to ${exactly(distance(1))}: a slope of ` +
                    `${formatted(Number(slope.toFixed(2)))}, as for a left sum of any rising curve, whose error shrinks as 1/n`]);
            }
        }
        said.push([`The dashed line is the same n strips summed by their midpoints, ${B_TEXT}³ / (12n²) below the ` +
            'area: a slope of −2, far closer']);
        const closer = others.filter((d) => distance(d) < distance(1));
        const listed = closer.length > 1 ? `${closer.slice(0, -1).join(', ')} and ${closer[closer.length - 1]}` : String(closer[0]);
        const luck = closer.every((d) => byLuck(account('stripsum', d, rectangles('stripsum', d), loop[d])));
        said.push(closer.length === 0 ? ['stripsum comes no closer than at d = 1 at any other width']
            : [`stripsum beats d = 1 only at d = ${listed}${luck ? `, by luck: there ${LUCK}` : ''}`,
                'd = 1 is the one to trust: it is close because its strips are narrow']);
        // The widths that share a count: one strip for stripsum-2, two for stripsum.
        const firstOne = Math.floor(RIGHT_BOUND / 2) + 1;
        const ones = formula.slice(firstOne, RIGHT_BOUND + 1);
        const same = ones.every((area) => area === ones[0]);
        said.push([`Each point stands at ${B_TEXT} / d, not at its whole number of strips, so that widths with the ` +
            `same count spread out: from d = ${formatted(firstOne)} to ${B_TEXT}, stripsum-2 counts one strip` +
            (same ? ` and prints ${formatted(ones[0])} at all ${formatted(ones.length)}` : '') +
            `; from d = ${formatted(Math.ceil(RIGHT_BOUND / 2))} to ${formatted(RIGHT_BOUND - 1)}, stripsum counts two`]);
        byId('chart-details').replaceChildren(...said.map((paragraph) => say(document.createElement('p'), sentences(...paragraph))));
        marked(byId('chart-details').lastElementChild);
    }

    // The current width's points, ringed on the chart.
    function markChart() {
        const group = byId('chart-current');
        if (group === null || latest === null)
            return;
        const d = latest.width;
        const shown = d !== null && d >= 1n && d <= BOUND;
        group.replaceChildren();
        if (shown)
            for (const name of PROGRAMS) {
                const area = chartRuns[name][Number(d)];
                if (area !== null && area !== undefined)
                    svgElement('circle', { class: 'current', r: 6, cx: chartScale.sx(RIGHT_BOUND / Number(d)),
                        cy: chartScale.sy(errorOf(area)) }, group);
            }
        byId('chart').dataset.current = shown ? String(d) : '';
    }

    // The chart's numbers as a table: made, then filled a hundred rows a
    // step, each step a task of its own.
    function chartTableSteps() {
        const table = document.createElement('table');
        const caption = table.createCaption();
        caption.id = 'chart-table-caption';
        marked(Object.assign(caption, { textContent: `Each printed area minus ${AREA_TEXT}, by width.` }));
        const head = table.createTHead().insertRow();
        for (const heading of ['d', 'stripsum', 'stripsum-2']) {
            const cell = document.createElement('th');
            cell.scope = 'col';
            head.appendChild(say(cell, heading));
        }
        const body = table.createTBody();
        const rows = (from) => () => {
            for (let d = from; d < from + 100 && d <= RIGHT_BOUND; d++) {
                const row = body.insertRow();
                const heading = document.createElement('th');
                heading.scope = 'row';
                heading.textContent = String(d);
                row.appendChild(heading);
                for (const name of PROGRAMS) {
                    const area = chartRuns[name][d];
                    row.insertCell().textContent = area === null ? '—' : signed(12n * area - AREA12);
                }
            }
        };
        const holder = byId('chart-table');
        const steps = [() => {
            unwatch(holder);
            holder.replaceChildren(table);
            watch(holder);
        }];
        for (let d = 1; d <= RIGHT_BOUND; d += 100)
            steps.push(rows(d));
        return steps;
    }

    widthInput.addEventListener('input', () => update(SILENT));
    slider.addEventListener('input', () => {
        widthInput.value = slider.value;
        update(SETTLED);
    });
    // A question is asked first; pressed, it runs its width and shows, and
    // says, the programs' answer, and why.
    for (const button of document.querySelectorAll('#presets button'))
        button.addEventListener('click', () => {
            widthInput.value = button.dataset.width;
            update(SILENT);
            const told = button.parentElement.querySelector('.told');
            say(told, sentences(...answerTo(button.dataset.ask)));
            if (latest.accounts.some(Boolean))
                marked(told);
            told.hidden = false;
            status.textContent = told.textContent;
        });
    byId('controls').addEventListener('submit', (event) => {
        event.preventDefault();
        update(AT_ONCE);
    });
    // Back, Forward, or a width typed into the address.
    const revisit = () => {
        const text = widthInAddress() ?? widthInput.defaultValue;
        if (text === widthInput.value)
            return;
        widthInput.value = text;
        update(AT_ONCE);
    };
    addEventListener('popstate', revisit);
    addEventListener('hashchange', revisit);
    // What takes the focus scrolls clear of the controls where they stay on
    // screen; and they stay only while they leave most of it to the page,
    // which a long text typed, read back under the field, could take.
    const bar = byId('controls');
    const fitBar = () => {
        const tall = bar.offsetHeight > MOST_OF_THE_SCREEN * innerHeight;
        bar.classList.toggle('tall', tall);
        document.documentElement.style.setProperty('--controls-height', `${tall ? 0 : bar.offsetHeight}px`);
    };
    new ResizeObserver(fitBar).observe(bar);
    addEventListener('resize', fitBar);
    watch(byId('areas').parentElement);

    // Drawn again at the size they are shown, as their width changes: the
    // section's height changes with every width typed, which needs nothing
    // redrawn.
    let pending = false;
    let drawnWidth = null;
    // The width the drawings are shown at: the results' own, as last seen,
    // so that a width typed never makes the page lay itself out twice.
    const shownWidth = (holder) => drawnWidth ?? (Math.round(holder.clientWidth) || 640);
    new ResizeObserver((entries) => {
        const width = Math.round(entries[entries.length - 1].contentRect.width);
        if (width === drawnWidth)
            return;
        drawnWidth = width;
        if (pending)
            return;
        pending = true;
        requestAnimationFrame(() => {
            pending = false;
            drawAll();
            if (chartScale !== null)
                drawChart();
        });
    }).observe(results);

    const embedded = JSON.parse(byId('modules').textContent);
    Promise.all(PROGRAMS.map(async (name) => {
        modules[name] = await WebAssembly.compile(decodeBase64(embedded[name]));
    })).then(() => {
        for (const control of document.querySelectorAll('input, button'))
            control.disabled = false;
        // A link to a width opens it; nothing is read aloud that nobody asked for.
        widthInput.value = widthInAddress() ?? widthInput.value;
        update(SILENT, false);
        runChart();
    }, (error) => {
        results.dataset.state = 'failed';
        fail('The programs could not be loaded', error);
    });
})();
