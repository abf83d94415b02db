// Checks the release's bill of materials: valid CycloneDX 1.5, by the
// schema and the strict validator the CycloneDX library ships; the NTIA
// minimum elements (its author, tool and time; each component's supplier,
// name, version and identifier; the dependencies from the release to every
// file, from each file to its programs, from each program to what the link
// put in); every file of the release with its SHA-256; every program inside
// every package with its SHA-256, read out of the package here, by Debian's
// and RPM's own tools; Debian's packages with the distribution and their
// upstream versions; the npm package with the integrity its lock file
// pins; and licence expressions that name no licence twice, nor one no
// list defines without its words.
//
//   node bill_of_materials_test.cjs BILL_OF_MATERIALS RELEASE_DIR PACKAGE_LOCK TARGET...
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const crypto = require('crypto');
const { execFileSync } = require('child_process');
const { Validation } = require('@cyclonedx/cyclonedx-library');

// The format's version as the library names it.
const cycloneDx15 = '1.5';
const programs = ['stripsum', 'stripsum-2'];
const sha256 = (data) => crypto.createHash('sha256').update(data).digest('hex');

// {program: SHA-256} of the programs a file of the release holds, unpacked
// as a user would unpack it.
function programsIn(file) {
    const found = {};
    if (file.endsWith('.html')) {
        const modules = /<script type="application\/json" id="modules">(.*?)<\/script>/s.exec(fs.readFileSync(file, 'utf8'));
        for (const [name, encoded] of Object.entries(JSON.parse(modules[1])))
            found[name] = sha256(Buffer.from(encoded, 'base64'));
        return found;
    }
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'bom-'));
    try {
        const unpack = {
            '.deb': ['dpkg-deb', ['-x', file, folder]],
            '.tar.gz': ['tar', ['--warning=no-timestamp', '-xzf', file, '-C', folder]],
            '.zip': ['python3', ['-m', 'zipfile', '-e', file, folder]],
            '.rpm': ['sh', ['-c', 'rpm2archive - < "$1" | tar --warning=no-timestamp -xz -C "$2"', 'unpack', file, folder]],
        };
        const [command, args] = Object.entries(unpack).find(([suffix]) => file.endsWith(suffix))[1];
        execFileSync(command, args);
        // A program is in a bin folder, or in the top folder of an archive for Windows or WASI.
        const walk = (where, depth) => {
            for (const entry of fs.readdirSync(where, { withFileTypes: true })) {
                const name = entry.name.replace(/\.(exe|wasm)$/, '');
                if (entry.isDirectory())
                    walk(path.join(where, entry.name), depth + 1);
                else if (entry.isFile() && programs.includes(name) && (path.basename(where) === 'bin' || depth === 1))
                    found[name] = sha256(fs.readFileSync(path.join(where, entry.name)));
            }
        };
        walk(folder, 0);
    } finally {
        fs.rmSync(folder, { recursive: true, force: true });
    }
    return found;
}

// The terms an SPDX expression joins with AND at its top level.
function terms(expression) {
    const found = [];
    let depth = 0, term = '';
    for (const token of expression.split(/( AND |[()])/).filter(Boolean)) {
        if (token === ' AND ' && depth === 0) {
            found.push(term.trim());
            term = '';
            continue;
        }
        depth += token === '(' ? 1 : token === ')' ? -1 : 0;
        term += token;
    }
    return [...found, term.trim()];
}

async function main([billPath, release, lockPath, ...targets]) {
    const failures = [];
    const text = fs.readFileSync(billPath, 'utf8');
    const errors = await new Validation.JsonStrictValidator(cycloneDx15).validate(text);
    if (errors !== null)
        failures.push(`not valid CycloneDX 1.5: ${JSON.stringify(errors, null, 2)}`);
    const bill = JSON.parse(text);
    const metadata = bill.metadata || {};
    if (!(metadata.authors || []).length || !metadata.timestamp || !((metadata.tools || {}).components || []).length)
        failures.push('the bill names no author, time or tool');
    const components = bill.components || [];
    const byRef = new Map(components.map((component) => [component['bom-ref'], component]));
    const dependsOn = new Map((bill.dependencies || []).map((entry) => [entry.ref, entry.dependsOn || []]));

    // Every component, those nested in others too; the licences no list
    // defines, each with the words that define it, and those only named.
    const everyComponent = (list) => list.flatMap((component) => [component, ...everyComponent(component.components || [])]);
    const defined = new Set(), referred = new Set();
    for (const component of everyComponent(components)) {
        const name = component['bom-ref'];
        if (!component.name || !component.version || !(component.supplier || {}).name)
            failures.push(`${name}: no name, version or supplier`);
        if (!component.purl && !(component.hashes || []).length)
            failures.push(`${name}: neither a purl nor a hash identifies it`);
        for (const { expression, license } of component.licenses || []) {
            if (license && license.name.startsWith('LicenseRef-') && ((license.text || {}).content || '').trim())
                defined.add(license.name);
            const named = expression ? terms(expression) : [license.id || license.name];
            named.filter((term) => term.startsWith('LicenseRef-')).forEach((term) => referred.add(term));
            if (new Set(named).size !== named.length)
                failures.push(`${name}: its licence names a licence twice: ${expression}`);
        }
        if (name.startsWith('embedded:') && component.type === 'library') {
            if (!/^pkg:deb\/debian\/[^@]+@[^?]+\?arch=[^&]+&distro=debian-\d+$/.test(component.purl))
                failures.push(`${name}: ${component.purl} is not a Debian purl with the distribution`);
            const ancestors = (component.pedigree || {}).ancestors || [];
            for (const ancestor of ancestors.filter((ancestor) => !ancestor.purl))
                failures.push(`${name}: its ancestor ${ancestor.name} ${ancestor.version} has no purl`);
            const upstream = ancestors.find((ancestor) => (ancestor.purl || '').startsWith('pkg:generic/'));
            if (!upstream || !component.version.replace(/^\d+:/, '').startsWith(`${upstream.version}-`))
                failures.push(`${name}: no upstream version that ${component.version} is built from`);
        }
    }
    for (const reference of referred)
        if (!defined.has(reference))
            failures.push(`${reference} is named, but nowhere stated with its words`);

    // Every component has its dependencies stated, empty where it has none;
    // and the compositions say the release's files and each program's parts are known whole.
    for (const component of everyComponent(components))
        if (!dependsOn.has(component['bom-ref']))
            failures.push(`${component['bom-ref']}: no entry among the dependencies`);
    const whole = (kind, reference) => (bill.compositions || []).some((composition) =>
        composition.aggregate === 'complete' && (composition[kind] || []).includes(reference));
    if (!whole('assemblies', metadata.component['bom-ref']))
        failures.push('the compositions do not say the release is known whole');
    for (const target of targets)
        for (const program of programs)
            if (!whole('assemblies', `program:${target}:${program}`))
                failures.push(`the compositions do not say program:${target}:${program} is known whole`);
    // The programs are compiled against a C++ library's headers, whose code they carry.
    for (const component of components.filter((component) => component['bom-ref'].startsWith('program:'))) {
        const needs = (dependsOn.get(component['bom-ref']) || []).map((ref) => byRef.get(ref)).filter(Boolean);
        if (!needs.some((needed) => /^the headers of /.test(needed.description || '')))
            failures.push(`${component['bom-ref']} depends on no C++ library's headers`);
    }

    // Every file of the release, with its hash, and the programs inside it.
    const files = components.filter((component) => component.type === 'file' && component['bom-ref'].startsWith('file:'));
    const named = new Map(files.map((file) => [file.name, file]));
    const root = dependsOn.get(metadata.component['bom-ref']) || [];
    for (const name of fs.readdirSync(release)) {
        // The bill, the sums and what records how this copy of the release was made are no files it describes.
        if (name === path.basename(billPath) || name.startsWith('SHA256SUMS') || name.endsWith('.buildinfo'))
            continue;
        const file = named.get(name);
        const where = path.join(release, name);
        if (!file) {
            failures.push(`${name} is not named`);
            continue;
        }
        if (!(file.hashes || []).some((hash) => hash.alg === 'SHA-256' && hash.content === sha256(fs.readFileSync(where))))
            failures.push(`${name}: its SHA-256 is not stated`);
        if (!root.includes(file['bom-ref']))
            failures.push(`${name}: the release does not depend on it`);
        if (name === `stripsum-${metadata.component.version}.tar.gz` || name.endsWith('.src.rpm'))
            continue;  // the source, as a tarball and as RPM's source package
        const inside = programsIn(where);
        const needed = (dependsOn.get(file['bom-ref']) || []).map((ref) => byRef.get(ref));
        for (const program of programs) {
            const component = needed.find((needs) => needs && needs.type === 'application' && needs.name === program);
            if (!inside[program])
                failures.push(`${name} holds no ${program}`);
            else if (!component || !(component.hashes || []).some((hash) => hash.content === inside[program]))
                failures.push(`${name}: its ${program}, SHA-256 ${inside[program]}, is not named`);
            else if (!(dependsOn.get(component['bom-ref']) || []).length)
                failures.push(`${component['bom-ref']} embeds nothing, yet it carries a C library`);
        }
    }
    for (const file of files)
        if (!fs.existsSync(path.join(release, file.name)))
            failures.push(`${file.name} is named, but not in the release`);
    for (const target of targets)
        for (const program of programs)
            if (!byRef.has(`program:${target}:${program}`))
                failures.push(`program:${target}:${program} is not named`);

    // The npm packages the page bundles, with the integrity their lock file pins.
    for (const [folder, locked] of Object.entries(JSON.parse(fs.readFileSync(lockPath, 'utf8')).packages)) {
        if (!folder)
            continue;
        const name = folder.split('node_modules/').pop();
        const [algorithm, digest] = locked.integrity.split('-');
        const component = components.find((component) => component['bom-ref'].startsWith('bundled:') && component.name === name);
        const hex = Buffer.from(digest, 'base64').toString('hex');
        if (!component || !(component.hashes || []).some((hash) => hash.alg === algorithm.toUpperCase().replace('SHA', 'SHA-') && hash.content === hex))
            failures.push(`${name}: not named with the ${algorithm} its lock file pins`);
    }

    for (const failure of failures)
        console.error(failure);
    if (failures.length)
        process.exit(1);
    console.log(`bill of materials: valid CycloneDX 1.5 with the minimum elements, ${files.length} files ` +
                `and every program inside them, for ${targets.length} targets`);
}

main(process.argv.slice(2)).catch((error) => {
    console.error(error);
    process.exit(1);
});
