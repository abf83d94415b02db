// Runs both programs on what the reader types and shows what they print,
// draws the rectangles each one counts, puts the numbers into the sums, and
// charts what both print for every width from 1 to 600.  Every area shown
// is a program's own output; what the page works out itself (the counts,
// the differences, the sums with the numbers put in, the law the chart
// follows) is marked as such on the page.
'use strict';
(() => {
    // The WASI shim's own text, which the chart's worker runs as well.
    const shimSource = document.currentScript.previousElementSibling.textContent;
    const RIGHT_BOUND = 600;
    const BOUND = BigInt(RIGHT_BOUND);
    const EXACT_AREA = BOUND ** 3n / 3n;  // the integral of x² from 0 to the bound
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
    // How many strips each program counts for a positive width.
    const stripsOf = { stripsum: (d) => Math.ceil(RIGHT_BOUND / d), 'stripsum-2': (d) => Math.floor(RIGHT_BOUND / d) };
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

    // The controls come disabled, so that without JavaScript nothing can
    // be pressed in vain; without WebAssembly they stay so, and the page says why.
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.Instance !== 'function') {
        byId('unavailable').hidden = false;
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

    // Numbers as the page writes them: one digit grouping, and a true minus sign.
    const grouping = new Intl.NumberFormat('en-US');
    const formatted = (value) => grouping.format(value).replace('-', '\u2212');
    const signed = (value) => (value > 0 ? '+' : '') + formatted(value);
    const factor = (value) => (value < 0 ? `(${formatted(value)})` : formatted(value));
    const plural = (count, noun) => `${formatted(count)} ${noun}${count === 1 || count === 1n ? '' : 's'}`;
    const gcd = (a, b) => (b === 0n ? a : gcd(b, a % b));
    // A value given in twelfths, written exactly: a whole number and, where
    // there is one, its fraction in lowest terms.
    function twelfths(value) {
        const whole = value / 12n;
        const part = value % 12n;
        if (part === 0n)
            return formatted(whole);
        const common = gcd(part, 12n);
        return `${formatted(whole)} ${part / common}/${12n / common}`;
    }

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

    // The drawing of one program's rectangles on y = x^2, at the size it is
    // shown, so that its words are as large on a phone as anywhere; every
    // drawing on the same scale up to `xLimit`.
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
        const svg = svgElement('svg', { viewBox: `0 0 ${w} ${h}`, role: 'img', 'aria-labelledby': caption.id });

        // The grid, the axes and their ticks, labelled.
        const xStep = RIGHT_BOUND / (w < 420 ? 3 : 6);
        for (let x = 0; x <= xLimit; x += xStep) {
            svgElement('line', { class: 'gridline', x1: sx(x), y1: top, x2: sx(x), y2: sy(0) }, svg);
            svgElement('line', { class: 'tick', x1: sx(x), y1: sy(0), x2: sx(x), y2: sy(0) + 5 }, svg);
            label(svg, sx(x), h - 10, formatted(x), 'middle');
        }
        for (let y = 0; y <= TALLEST; y += TALLEST / (w < 420 ? 2 : 4)) {
            svgElement('line', { class: 'gridline', x1: left, y1: sy(y), x2: w - right, y2: sy(y) }, svg);
            svgElement('line', { class: 'tick', x1: left - 5, y1: sy(y), x2: left, y2: sy(y) }, svg);
            label(svg, left - 8, sy(y) + 4, formatted(y), 'end');
        }

        let words;
        if (all === null) {
            words = `${name} counts no rectangles: it did not accept the width.`;
            figure.dataset.rectangles = 'none';
            figure.dataset.drawn = 'none';
        } else if (all.length === 0) {
            words = `${name} counts no rectangles: none of width ${formatted(Math.abs(width))} fits wholly below ${formatted(RIGHT_BOUND)}.`;
            figure.dataset.rectangles = '0';
            figure.dataset.drawn = 'none';
        } else {
            const count = all.length;
            const last = all[count - 1];
            const overhanging = last[1] > RIGHT_BOUND;
            words = `${name} counts ${formatted(count)} rectangle${count === 1 ? '' : 's'} of width ` +
                `${formatted(Math.abs(width))} from x = 0 to ${formatted(last[1])}`;
            if (overhanging)
                words += `; the last, from ${formatted(last[0])} to ${formatted(last[1])}, overhangs ` +
                    `${formatted(RIGHT_BOUND)}` + (last[2] > 0 ? ' and is hatched' : ', with no area to hatch');
            const staircase = (Math.abs(width) / xLimit) * plotWidth < NARROWEST_DRAWN;
            if (staircase)
                words += '; too narrow to draw apart, they are drawn as one staircase';
            const flat = all.filter(([, , height]) => height === 0).length;
            if (flat)
                words += count === 1 ? '. Its one rectangle, at x = 0, has height 0: it is counted, with no area to draw'
                    : '. The first, at x = 0, has height 0: it is counted, with no area to draw';
            words += '.';
            figure.dataset.rectangles = String(count);
            figure.dataset.drawn = staircase ? 'staircase' : 'rectangles';
            // An overhanging rectangle of height 0 (d past 600) has nothing to hatch.
            const hatched = overhanging && last[2] > 0;
            const drawn = hatched ? all.slice(0, -1) : all;
            if (staircase) {
                let path = `M ${sx(0)} ${sy(0)}`;
                for (const [from, to, height] of drawn)
                    path += ` L ${sx(from)} ${sy(height)} L ${sx(to)} ${sy(height)}`;
                path += ` L ${sx(drawn.length ? drawn[drawn.length - 1][1] : 0)} ${sy(0)} Z`;
                svgElement('path', { class: `staircase ${name}`, d: path }, svg);
            } else {
                for (const [from, to, height] of drawn)
                    svgElement('rect', { class: `rectangle ${name}`, x: sx(from), y: sy(height),
                        width: Math.max(sx(to) - sx(from), 0), height: sy(0) - sy(height) }, svg);
            }
            if (hatched)
                svgElement('rect', { class: 'rectangle overhang', x: sx(last[0]), y: sy(last[2]),
                    width: Math.max(sx(last[1]) - sx(last[0]), 1), height: sy(0) - sy(last[2]) }, svg);
        }
        const curve = [];
        for (let x = 0; x <= Math.min(xLimit, RIGHT_BOUND); x += 5)
            curve.push(`${sx(x).toFixed(1)},${sy(x * x).toFixed(1)}`);
        svgElement('polyline', { class: 'curve', points: curve.join(' ') }, svg);
        svgElement('line', { class: 'axis', x1: left, y1: sy(0), x2: w - right, y2: sy(0) }, svg);
        svgElement('line', { class: 'axis', x1: left, y1: sy(0), x2: left, y2: top }, svg);
        svgElement('line', { class: 'axis bound', x1: sx(RIGHT_BOUND), y1: sy(0), x2: sx(RIGHT_BOUND), y2: top }, svg);
        label(svg, left + 6, top + 12, 'y = x²', 'start');
        caption.textContent = words;
        holder.replaceChildren(svg);
    }

    // The sums with the numbers put in, beside what each program printed.
    function putIn(name, width, ran) {
        const holder = byId(`formula-${name}`);
        const printed = printedArea(ran);
        const paragraph = document.createElement('p');
        holder.replaceChildren(paragraph);
        if (width === null || printed === null) {
            paragraph.textContent = `${name} did not accept the width: there is nothing to put in.`;
            return;
        }
        const d = width;
        let text, n;
        if (name === 'stripsum') {
            // Every left edge below the bound: the bound / d rounded up, the m of the sum.
            n = (BOUND + d - 1n) / d;
            text = `${name} adds the m left edges 0, d, …, (m − 1)·d below ${formatted(BOUND)}: ` +
                `m = ⌈${formatted(BOUND)} / ${formatted(d)}⌉ = ` +
                `${formatted(n)}, and d·(0² + d² + … + ((m − 1)·d)²) = d³·(m − 1)·m·(2m − 1) / 6 = ` +
                `${factor(d)}³·${factor(n - 1n)}·${factor(n)}·${factor(2n * n - 1n)} / 6`;
        } else {
            // The bound / d truncated toward zero, as the program divides.
            n = BOUND / d;
            text = `${name} takes n = ${formatted(BOUND)} / ${factor(d)}, truncated toward zero, = ${formatted(n)}, and ` +
                `d³·n·(n − 1)·(2n − 1) / 6 = ${factor(d)}³·${factor(n)}·${factor(n - 1n)}·${factor(2n * n - 1n)} / 6`;
        }
        const sum = d ** 3n * n * (n - 1n) * (2n * n - 1n) / 6n;
        paragraph.textContent = `${text} = ${formatted(sum)}; ${name} printed ${formatted(printed)}` +
            (sum === printed ? ', the same.' : ', which is not that.');
        paragraph.dataset.sum = String(sum);
    }

    // For a few strips, each one: k, x, x², d·x² and the running total, its
    // last row set against what the program printed.
    function stripTable(name, width, all, ran) {
        const printed = printedArea(ran);
        if (all === null || printed === null)
            return null;
        if (all.length > MOST_STRIPS_LISTED || all.length === 0) {
            const paragraph = document.createElement('p');
            paragraph.textContent = all.length === 0 ? `${name} counts no strips at d = ${formatted(width)}.`
                : `${name} counts ${formatted(all.length)} strips at d = ${formatted(width)}: ` +
                  `too many to list one by one; widths of ${formatted(fewEnoughFrom[name])} and more give ` +
                  `${MOST_STRIPS_LISTED} or fewer.`;
            return paragraph;
        }
        const d = BigInt(Math.abs(width));
        const rightEdges = name === 'stripsum-2' && width < 0;
        const table = document.createElement('table');
        const caption = table.createCaption();
        caption.id = `strip-caption-${name}`;
        caption.textContent = `${name}, d = ${formatted(width)}` +
            (rightEdges ? ': each strip at the height of its right edge, x = k·|d|' : ': x = k·d, each strip\'s left edge');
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
        said.textContent = `${name} printed`;
        foot.insertCell().textContent = formatted(printed);
        table.dataset.total = String(total);
        return framed(table);
    }

    // A table that may scroll sideways: its holder takes the focus, so
    // that the keyboard scrolls it too, and is named by its caption.
    function framed(table) {
        const holder = document.createElement('div');
        holder.className = 'table-holder';
        holder.tabIndex = 0;
        holder.setAttribute('role', 'region');
        holder.setAttribute('aria-labelledby', table.caption.id);
        holder.appendChild(table);
        return holder;
    }

    // The same n strips of width w from 0 to n·w, summed by their left
    // edges, right edges and midpoints, as trapezoids, and the area under
    // the curve over them, all in twelfths so that each is exact.
    function fourWays(w, n) {
        const squares = (m) => ((m - 1n) * m * (2n * m - 1n)) / 6n;  // 0² + 1² + … + (m − 1)²
        const left = 12n * w ** 3n * squares(n);
        const right = 12n * w ** 3n * squares(n + 1n);
        return { left, right, trapezoids: (left + right) / 2n, area: 4n * (n * w) ** 3n,
            midpoints: w ** 3n * (12n * squares(n) + 6n * n * (n - 1n) + 3n * n) };
    }

    // Why a program's sum falls where it does, in a few sentences, and its
    // strips summed four ways; null where it counted none.
    function explain(name, width, all, printed) {
        if (printed === null || all === null || all.length === 0)
            return null;
        const w = BigInt(Math.abs(width));
        const n = BigInt(all.length);
        const end = n * w;
        const byRight = name === 'stripsum-2' && width < 0;
        const sums = fourWays(w, n);
        const away = 12n * printed - sums.area;
        const net = printed - EXACT_AREA;
        const ends = net === 0n ? `${name} ends on the area exactly`
            : `${name} ends ${formatted(absolute(net))} ${net < 0n ? 'below' : 'above'} the area`;
        const said = [`${name} adds ${plural(n, 'strip')} of width ${formatted(w)}, from x = 0 to ${formatted(end)}, ` +
            `each as tall as the curve at its ${byRight ? 'right' : 'left'} edge.`,
        `The curve rises across every strip, so each rectangle ${byRight ? 'reaches above it' : 'leaves out a sliver under it'}` +
            `: the sum, ${formatted(printed)}, is ${twelfths(absolute(away))} ${away < 0n ? 'short of' : 'more than'} ` +
            `the area under the curve from 0 to ${formatted(end)}, ${twelfths(sums.area)}.`];
        if (end > BOUND)
            said.push(`That span runs past ${formatted(BOUND)}, and the area it takes in from ${formatted(BOUND)} to ` +
                `${formatted(end)}, ${twelfths(sums.area - 12n * EXACT_AREA)}, is no part of the exact ` +
                `${formatted(EXACT_AREA)}: ${ends}.`);
        else if (end < BOUND)
            said.push(`That span stops short of ${formatted(BOUND)}, so the area from ${formatted(end)} to ` +
                `${formatted(BOUND)}, ${twelfths(12n * EXACT_AREA - sums.area)}, is missing too: ${ends}.`);
        else
            said.push(`That span is all of 0 to ${formatted(BOUND)}: ${ends}.`);

        const table = document.createElement('table');
        const caption = table.createCaption();
        caption.id = `ways-caption-${name}`;
        caption.textContent = `${name}'s ${plural(n, 'strip')}, from 0 to ${formatted(end)}, summed four ways`;
        const head = table.createTHead().insertRow();
        head.innerHTML = '<th scope="col">strips summed by</th><th scope="col">sum <span class="computed">worked out by this page</span></th>';
        const own = ` (what ${name} adds)`;
        for (const [rule, value] of [[`left edges${byRight ? '' : own}`, sums.left], ['midpoints', sums.midpoints],
            ['the area under the curve', sums.area], ['trapezoids', sums.trapezoids],
            [`right edges${byRight ? own : ''}`, sums.right]]) {
            const row = table.createTBody().insertRow();
            const heading = document.createElement('th');
            heading.scope = 'row';
            heading.textContent = rule;
            row.appendChild(heading);
            row.insertCell().textContent = twelfths(value);
        }
        const spread = document.createElement('p');
        spread.className = 'computed';
        spread.textContent = `Right edges less left edges: d·(f(${formatted(end)}) − f(0)) = ` +
            `${formatted(w)}·${formatted(end)}² = ${twelfths(sums.right - sums.left)}.`;
        return { said, table, spread };
    }

    // The programs' answers beside the field: each one's output, or its
    // message and exit status.
    function answer(name, ran) {
        const printed = byId(`answer-${name}`).querySelector('samp');
        printed.textContent = ran.status === 0 ? ran.output.trim()
            : `${ran.error.trim() || '(no message)'} (exit status ${ran.status})`;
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
        row.querySelector('.difference').textContent = printed === null ? '—' : signed(printed - EXACT_AREA);
    }

    for (const name of PROGRAMS) {
        const panel = byId('program-panel').content.firstElementChild.cloneNode(true);
        panel.id = `run-${name}`;
        panel.setAttribute('aria-labelledby', `name-${name}`);
        panel.querySelector('h3').id = `name-${name}`;
        panel.querySelector('.key').classList.add(name);
        panel.querySelector('.name').textContent = name;
        byId('programs').appendChild(panel);
    }

    // What the last input gave, to draw again at another size and to announce.
    let latest = null;
    let settling = 0;
    let scrolling = false;

    function drawAll() {
        if (latest === null)
            return;
        const { width, counted } = latest;
        const stripsumRight = counted[0] && counted[0].length ? counted[0][counted[0].length - 1][1] : 0;
        const xLimit = Math.min(Math.max(RIGHT_BOUND, stripsumRight), 2 * RIGHT_BOUND);
        PROGRAMS.forEach((name, i) => draw(name, Number(width), counted[i], xLimit));
    }

    function sentence() {
        const { text, width, ran, counted } = latest;
        const about = width === null ? `For ${JSON.stringify(text)}` : `For d = ${formatted(width)}`;
        const parts = PROGRAMS.map((name, i) => {
            const printed = printedArea(ran[i]);
            if (printed === null)
                return `${name} refused it: ${ran[i].error.trim() || `exit status ${ran[i].status}`}`;
            const difference = printed - EXACT_AREA;
            return `${name} printed ${formatted(printed)}, with ${formatted(counted[i].length)} ` +
                `rectangle${counted[i].length === 1 ? '' : 's'}, ` +
                (difference === 0n ? 'the exact area' : `${formatted(difference < 0n ? -difference : difference)} ` +
                    `${difference < 0n ? 'below' : 'above'} the exact area`);
        });
        return `${about}: ${parts.join('; ')}.`;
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
        const counted = PROGRAMS.map((name, i) => (printedArea(ran[i]) === null ? null : rectangles(name, Number(width))));
        const explained = PROGRAMS.map((name, i) => explain(name, Number(width), counted[i], printedArea(ran[i])));
        latest = { text, width, ran, counted, explained };
        PROGRAMS.forEach((name, i) => {
            show(name, ran[i]);
            byId(`area-${name}`).querySelector('.count').textContent =
                counted[i] === null ? '—' : formatted(counted[i].length);
            putIn(name, width, ran[i]);
            const why = explained[i];
            const holder = byId(`why-${name}`);
            if (why === null) {
                holder.replaceChildren();
            } else {
                const words = document.createElement('p');
                words.textContent = why.said.join(' ');
                holder.replaceChildren(words, framed(why.table), why.spread);
            }
        });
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
        byId('strip-tables').replaceChildren(...PROGRAMS.map((name, i) =>
            stripTable(name, Number(width), counted[i], ran[i])).filter(Boolean));
        drawAll();
        // The slider shows the width that was run, or, where it cannot, no
        // width at all; it then waits at the end nearest the width read, so
        // that moving it starts there and not from a width half typed.
        const onSlider = width !== null && width >= 1n && width <= BOUND;
        if (width !== null)
            slider.value = String(width < 1n ? 1n : width > BOUND ? BOUND : width);
        slider.classList.toggle('unset', !onSlider);
        const off = width === null ? 'no whole number was read'
            : `${formatted(width)} is ${width < 1n ? 'below 1' : `past ${formatted(RIGHT_BOUND)}`}`;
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

    // The chart of what each program prints for every width from 1 to 600,
    // run in a worker: 1,200 instances of the modules, and the garbage they
    // leave, never hold up what the reader does; only drawing the chart and
    // its table, a few tasks of a few milliseconds, is left to the page.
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

    // Each program's distance from the area against the strips it counts,
    // on log–log axes, where an error that shrinks as 1/n is a line of slope
    // −1.  In steps, it leaves its points to the steps it returns.
    const POINTS_A_STEP = 300;
    function drawChart(inSteps = false) {
        const holder = byId('chart');
        const w = Math.max(shownWidth(holder), 260);
        const h = Math.round(Math.min(Math.max(w * 0.6, 280), 440));
        const [left, right, top, bottom] = [60, 14, 14, 48];
        const marks = [];
        let exactRuns = 0;
        for (const name of PROGRAMS)
            chartRuns[name].forEach((area, d) => {
                if (area === null || area === undefined)
                    return;
                const error = absolute(area - EXACT_AREA);
                if (error === 0n)
                    exactRuns++;
                else
                    marks.push({ name, d, n: stripsOf[name](d), error: Number(error), area });
            });
        const cube = RIGHT_BOUND ** 3;
        const midpoint = (n) => cube / (12 * n * n);
        const errors = marks.map((mark) => mark.error);
        const lowest = Math.floor(Math.log10(Math.min(...errors, midpoint(RIGHT_BOUND))));
        const highest = Math.ceil(Math.log10(Math.max(...errors)));
        const sx = (n) => left + (Math.log10(n) / Math.log10(RIGHT_BOUND)) * (w - left - right);
        const sy = (e) => top + ((highest - Math.log10(e)) / (highest - lowest)) * (h - top - bottom);
        const svg = svgElement('svg', { viewBox: `0 0 ${w} ${h}`, role: 'img', 'aria-labelledby': 'chart-caption' });
        for (let k = lowest; k <= highest; k++) {
            svgElement('line', { class: 'gridline', x1: left, y1: sy(10 ** k), x2: w - right, y2: sy(10 ** k) }, svg);
            label(svg, left - 6, sy(10 ** k) + 4, `10${raised(k)}`, 'end');
        }
        for (const n of w < 420 ? [1, 10, 100] : [1, 2, 5, 10, 20, 50, 100, 200, 500]) {
            svgElement('line', { class: 'gridline', x1: sx(n), y1: top, x2: sx(n), y2: h - bottom }, svg);
            svgElement('line', { class: 'tick', x1: sx(n), y1: h - bottom, x2: sx(n), y2: h - bottom + 5 }, svg);
            label(svg, sx(n), h - bottom + 18, formatted(n), 'middle');
        }
        svgElement('line', { class: 'axis', x1: left, y1: h - bottom, x2: w - right, y2: h - bottom }, svg);
        svgElement('line', { class: 'axis', x1: left, y1: top, x2: left, y2: h - bottom }, svg);
        label(svg, (left + w - right) / 2, h - 6, 'strips counted, n (log scale)', 'middle');
        const yTitle = svgElement('text', { x: 0, y: 0, 'text-anchor': 'middle', 'font-size': 12,
            transform: `translate(14 ${(top + h - bottom) / 2}) rotate(-90)` }, svg);
        yTitle.textContent = `distance from ${formatted(EXACT_AREA)} (log scale)`;
        // The same strips by their midpoints, worked out, for every n.
        const line = [];
        for (let i = 0; i <= 60; i++) {
            const n = RIGHT_BOUND ** (i / 60);
            line.push(`${sx(n).toFixed(1)},${sy(midpoint(n)).toFixed(1)}`);
        }
        svgElement('polyline', { class: 'midpoint', points: line.join(' ') }, svg);
        // The 1,200 points, made by the parser from text that holds only
        // program names and numbers, a few hundred at a time: at load each
        // few hundred is a task of its own.
        const points = svgElement('g', {}, svg);
        const fills = [];
        for (let from = 0; from < marks.length; from += POINTS_A_STEP)
            fills.push(() => points.insertAdjacentHTML('beforeend', marks.slice(from, from + POINTS_A_STEP)
                .map((mark) => `<circle class="point ${mark.name}" cx="${sx(mark.n).toFixed(2)}" ` +
                    `cy="${sy(mark.error).toFixed(2)}" r="${mark.name === 'stripsum' ? 2 : 2.6}" ` +
                    `data-program="${mark.name}" data-d="${mark.d}" data-printed="${mark.area}"></circle>`).join('')));
        if (!inSteps)
            fills.forEach((fill) => fill());
        // The law, drawn only at the widths where it holds: those that divide the bound.
        const divisors = [];
        for (let d = 1; d <= RIGHT_BOUND; d++)
            if (RIGHT_BOUND % d === 0)
                divisors.push(d);
        for (const d of divisors) {
            const error = Number(EXACT_AREA - lawArea(BigInt(d)));
            const [x, y] = [sx(RIGHT_BOUND / d), sy(error)];
            const cross = svgElement('path', { class: 'law', d: `M ${x - 4} ${y - 4} L ${x + 4} ${y + 4} M ${x - 4} ${y + 4} L ${x + 4} ${y - 4}` }, svg);
            cross.dataset.d = String(d);
        }
        svgElement('g', { id: 'chart-current' }, svg);
        holder.replaceChildren(svg);
        chartScale = { sx, sy };

        // What the caption says of the sums, worked out from the runs.
        const loop = chartRuns.stripsum;
        const formula = chartRuns['stripsum-2'];
        const lawHolds = divisors.every((d) => loop[d] === lawArea(BigInt(d)) && formula[d] === lawArea(BigInt(d)));
        const distance = (d) => Number(absolute(formula[d] - EXACT_AREA));
        const slope = Math.log(distance(1) / distance(2)) / Math.log(stripsOf['stripsum-2'](1) / stripsOf['stripsum-2'](2));
        const widths = loop.flatMap((area, d) => (area === null || area === undefined ? [] : [d]));
        const others = widths.filter((d) => RIGHT_BOUND % d !== 0);
        const above = others.filter((d) => loop[d] > EXACT_AREA);
        const worst = above.reduce((best, d) => (best === null || loop[d] > loop[best] ? d : best), null);
        const closest = others.reduce((best, d) =>
            (best === null || absolute(loop[d] - EXACT_AREA) < absolute(loop[best] - EXACT_AREA) ? d : best), null);
        const formulaAbove = formula.some((area) => area !== null && area !== undefined && area > EXACT_AREA);
        const bound = formatted(RIGHT_BOUND);
        byId('chart-caption').textContent = `How far each printed area lies from the exact ${formatted(EXACT_AREA)}, ` +
            `against the number of strips counted, for every width from 1 to ${bound}, both on log scales. ` +
            (lawHolds ? `Where d divides ${bound} both programs print 100·(${bound} − d)·(1200 − d), which tends to ` +
                `${formatted(EXACT_AREA)} as d shrinks: at d = 1 they are ${formatted(distance(1))} from it. `
                : `Where d divides ${bound} the programs do not both print 100·(${bound} − d)·(1200 − d). `) +
            `From n = ${stripsOf['stripsum-2'](2)} to ${stripsOf['stripsum-2'](1)} strips the distance goes from ` +
            `${formatted(distance(2))} to ${formatted(distance(1))}: a slope of ${formatted(Number(slope.toFixed(2)))}, ` +
            'as for any left sum, whose error shrinks as 1/n; the midpoints of the same strips close in as 1/n², ' +
            'a slope of −2. ' +
            `Elsewhere stripsum adds up strips from 0 to ⌈${bound} / d⌉·d, past ${bound}. ` +
            `At ${formatted(above.length)} of those ${formatted(others.length)} widths what the last strip adds past ` +
            `${bound} outweighs the shortfall and stripsum prints more than the area` +
            (worst === null ? '' : `, most at d = ${worst}, by ${formatted(loop[worst] - EXACT_AREA)}`) +
            `; at the other ${formatted(others.length - above.length)} it prints less. It comes closest, ` +
            `${formatted(absolute(loop[closest] - EXACT_AREA))} from the area, at d = ${closest}, where the ` +
            'two all but cancel. stripsum-2 never counts past ' + bound +
            (formulaAbove ? '.' : ' and never prints more than the area.') +
            (exactRuns ? ` ${plural(exactRuns, 'run')} print the area exactly, which a log scale cannot place.` : '');
        markChart();
        return inSteps ? fills : [];
    }

    const absolute = (value) => (value < 0n ? -value : value);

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
                if (area !== null && area !== undefined && area !== EXACT_AREA)
                    svgElement('circle', { class: 'current', r: 6, cx: chartScale.sx(stripsOf[name](Number(d))),
                        cy: chartScale.sy(Number(absolute(area - EXACT_AREA))) }, group);
            }
        byId('chart').dataset.current = shown ? String(d) : '';
    }

    // The chart's numbers as a table: made, then filled a hundred rows a
    // step, each step a task of its own.
    function chartTableSteps() {
        const table = document.createElement('table');
        const caption = table.createCaption();
        caption.id = 'chart-table-caption';
        caption.textContent = `Each printed area minus ${formatted(EXACT_AREA)}, by width`;
        const head = table.createTHead().insertRow();
        for (const heading of ['d', 'stripsum', 'stripsum-2']) {
            const cell = document.createElement('th');
            cell.scope = 'col';
            cell.textContent = heading;
            head.appendChild(cell);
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
                    row.insertCell().textContent = area === null ? '—' : signed(area - EXACT_AREA);
                }
            }
        };
        const steps = [() => byId('chart-table').replaceChildren(table)];
        for (let d = 1; d <= RIGHT_BOUND; d += 100)
            steps.push(rows(d));
        return steps;
    }

    widthInput.addEventListener('input', () => update(SILENT));
    slider.addEventListener('input', () => {
        widthInput.value = slider.value;
        update(SETTLED);
    });
    // A preset asks its question first; pressed, it runs its width and
    // shows, and says, what the programs answered, and why.
    for (const button of document.querySelectorAll('#presets button'))
        button.addEventListener('click', () => {
            widthInput.value = button.dataset.width;
            update(SILENT);
            const told = byId(`told-${button.dataset.width}`);
            const why = latest.explained.filter(Boolean).flatMap((explained) => explained.said.slice(1));
            told.textContent = [sentence(), ...why].join(' ');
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
    // What takes the focus scrolls clear of the controls where they stay on screen.
    new ResizeObserver(() => {
        document.documentElement.style.setProperty('--controls-height', `${byId('controls').offsetHeight}px`);
    }).observe(byId('controls'));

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
