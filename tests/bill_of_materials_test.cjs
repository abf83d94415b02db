// Checks the release's bill of materials: valid CycloneDX 1.5, by the
// schema and the validator the CycloneDX library ships; naming every file
// of the release with its SHA-256; and, for each target's two programs, the
// code the link put into them, each with a version and a licence.
//
//   node bill_of_materials_test.cjs BILL_OF_MATERIALS RELEASE_DIR TARGET...
'use strict';
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const { Validation } = require('@cyclonedx/cyclonedx-library');

// The format's version as the library names it.
const cycloneDx15 = '1.5';

async function main([billPath, release, ...targets]) {
    const failures = [];
    const text = fs.readFileSync(billPath, 'utf8');
    const errors = await new Validation.JsonStrictValidator(cycloneDx15).validate(text);
    if (errors !== null)
        failures.push(`not valid CycloneDX 1.5: ${JSON.stringify(errors, null, 2)}`);
    const bill = JSON.parse(text);
    const components = bill.components || [];

    const files = components.filter((component) => component.type === 'file');
    const named = new Map(files.map((file) => [file.name, file]));
    for (const name of fs.readdirSync(release)) {
        if (name === path.basename(billPath) || name.startsWith('SHA256SUMS') || name.endsWith('.pub'))
            continue;
        const file = named.get(name);
        const sha256 = crypto.createHash('sha256').update(fs.readFileSync(path.join(release, name))).digest('hex');
        if (!file)
            failures.push(`${name} is not named`);
        else if (!(file.hashes || []).some((hash) => hash.alg === 'SHA-256' && hash.content === sha256))
            failures.push(`${name}: its SHA-256 is not ${sha256}`);
        else if (!(file.licenses || []).length)
            failures.push(`${name} has no licence`);
    }
    for (const file of files)
        if (!fs.existsSync(path.join(release, file.name)))
            failures.push(`${file.name} is named, but not in the release`);

    const dependsOn = new Map((bill.dependencies || []).map((entry) => [entry.ref, entry.dependsOn || []]));
    const byRef = new Map(components.map((component) => [component['bom-ref'], component]));
    for (const target of targets)
        for (const program of ['stripsum', 'stripsum-2']) {
            const ref = `program:${target}:${program}`;
            const embedded = (dependsOn.get(ref) || []).map((needed) => byRef.get(needed));
            if (!byRef.has(ref))
                failures.push(`${ref} is not named`);
            else if (!embedded.length)
                failures.push(`${ref} embeds nothing, yet it carries a C library`);
            for (const library of embedded)
                if (!library || !library.version || !(library.licenses || []).length)
                    failures.push(`${ref}: an embedded library without a version or licence: ${JSON.stringify(library)}`);
        }

    for (const failure of failures)
        console.error(failure);
    if (failures.length)
        process.exit(1);
    console.log(`bill of materials: valid CycloneDX 1.5, ${files.length} files and ${targets.length} targets' programs`);
}

main(process.argv.slice(2)).catch((error) => {
    console.error(error);
    process.exit(1);
});
